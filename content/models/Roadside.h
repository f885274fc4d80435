#pragma once
// What stands beside the road: trees, buildings, street lamps, rocks, fences, bushes and a
// snowman, and the far-off mountains and clouds. Each prop's root stands on the ground at its
// foot; models are shared per kind through the kit, so a roadside of forty props draws in a
// handful of batches.

#include <string>
#include <vector>

#include "content/models/ArtKit.h"
#include "engine/core/World.h"

namespace content {

enum class PropKind {
  RoundTree,   // broad leafy tree
  PoplarTree,  // tall narrow tree
  Pine,        // dark green conifer
  SnowyPine,   // conifer with snow on its branches
  Bush,
  Rock,
  SnowyRock,
  Building,    // town house or block; the variant picks one of buildingLooks()
  StreetLamp,  // the arm reaches over the road along local +x: turn it 180° on the right-hand side
  Fence,       // 10 m along z
  Snowman,
};

struct BuildingLook {
  int floors = 4;
  float width = 10.0f;  // metres, along x
  float depth = 10.0f;  // metres, along z
  engine::Color wall = colors::cream;
  engine::Color accent = colors::red;  // awning over the shop front, rooftop box
};
std::vector<BuildingLook> buildingLooks();

// A prop of `kind`; `variant` picks among the kind's versions (buildings, rocks), wrapping.
engine::Object& buildProp(engine::World& world, ArtKit& kit, PropKind kind,
                          engine::Transform* parent = nullptr, int variant = 0);
engine::Object& buildBuilding(engine::World& world, ArtKit& kit, const BuildingLook& look,
                              engine::Transform* parent = nullptr);
// A fence of posts and two rails, `length` metres along z from the root.
engine::Object& buildFence(engine::World& world, ArtKit& kit, float length, engine::Color paint,
                           engine::Transform* parent = nullptr);
// The roughly metres a prop takes along the road, for spacing them.
float propFootprint(PropKind kind, int variant = 0);

struct BackdropLook {
  engine::Color mountain = colors::mountain;
  bool snowCaps = true;
  int mountains = 14;       // around the whole horizon
  float distance = 600.0f;  // metres from the centre to the foot of the mountains
  float height = 220.0f;    // metres, the tallest peak
  bool clouds = true;
};
// Mountains (and clouds) in a ring about the root; move the root with the bicycle along z so
// the horizon never comes closer.
engine::Object& buildBackdrop(engine::World& world, ArtKit& kit, const BackdropLook& look,
                              engine::Transform* parent = nullptr);

}  // namespace content
