#pragma once
// Things the bicycle picks up: gold coins (alone or in groups laid out as lines, zigzags and
// arcs), the magnet and the "InstantNitrous" can. Each stands up facing the bicycle (−z) with
// its root at its centre; the ride adds their trigger volumes and spin.

#include <span>
#include <vector>

#include "content/models/ArtKit.h"
#include "engine/core/World.h"

namespace content {

inline constexpr float kCoinRadius = 0.32f;   // metres
inline constexpr float kCoinHeight = 0.9f;    // metres above the road: at the rider's middle
inline constexpr float kPickupHeight = 1.0f;  // metres above the road for the magnet and the can
inline constexpr float kPickupSize = 0.8f;    // metres: a cube holding the magnet or the can

// A coin: a gold disc facing along z, to spin about its own y axis.
engine::Object& buildCoin(engine::World& world, ArtKit& kit, engine::Transform* parent = nullptr);
// A red horseshoe magnet with silver poles, named "Magnet".
engine::Object& buildMagnet(engine::World& world, ArtKit& kit, engine::Transform* parent = nullptr);
// A blue nitrous can, named "InstantNitrous".
engine::Object& buildNitrousCan(engine::World& world, ArtKit& kit, engine::Transform* parent = nullptr);

// Coin layouts, relative to the group's root (on the road, first coin at z = 0, the rest ahead
// along +z, each at kCoinHeight). `spacing` is metres between coins along the road.
std::vector<engine::Vec3> coinLine(int count, float spacing = 2.5f);
// Side to side across `halfWidth` metres either side of the centre, a turn every `perSide` coins.
std::vector<engine::Vec3> coinZigzag(int count, float spacing = 2.5f, float halfWidth = 1.5f,
                                     int perSide = 3);
// Rising to `rise` metres over the middle of the group and back down: a jump's curve.
std::vector<engine::Vec3> coinArc(int count, float spacing = 2.0f, float rise = 1.5f);
// A lane change: from x = 0 across to `sideways` metres, eased.
std::vector<engine::Vec3> coinSwerve(int count, float spacing = 2.5f, float sideways = 3.0f);

struct CoinGroupModel {
  engine::Object* root = nullptr;  // named "CoinGroup"
  std::vector<engine::Object*> coins;
};
CoinGroupModel buildCoinGroup(engine::World& world, ArtKit& kit, std::span<const engine::Vec3> positions,
                              engine::Transform* parent = nullptr);

}  // namespace content
