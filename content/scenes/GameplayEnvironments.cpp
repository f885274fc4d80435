// The ride's three environments: each a sky, haze and sunlight, a backdrop that keeps pace with
// the bicycle, two road blocks that leapfrog each other with their roadside, and a tunnel.

#include "content/GameArt.h"
#include "content/models/Environment.h"
#include "content/models/Road.h"
#include "content/scenes/GameplayParts.h"
#include "content/scenes/RideLayers.h"
#include "engine/physics/Collider.h"
#include "ride/RoadGenerator.h"
#include "ride/skyFollow.h"

namespace content {
namespace {

constexpr float kBlockLength = 300.0f;  // metres: the road ahead is always 300 to 600 m long

RoadLayout rideLayout() { return RoadLayout{.lanes = 4, .laneWidth = 3.0f, .length = kBlockLength}; }

RoadBlockModel roadBlock(engine::World& world, GameArt& art, const EnvironmentLook& look, float startZ,
                         std::uint32_t seed, engine::Transform* parent) {
  const RoadLayout layout = rideLayout();
  RoadBlockModel block = buildRoadBlock(world, art.kit, look.road, layout, parent);
  block.root->transform().setLocalPosition({0.0f, 0.0f, startZ});
  dressRoadBlock(world, art.kit, look, layout, seed, &block.root->transform());
  // Riding into the block's first metres moves the other block ahead of this one.
  block.root->setLayer(kPickupLayer);
  auto* gate = block.root->addComponent<engine::BoxCollider>();
  gate->setIsTrigger(true);
  gate->setSize({layout.width(), 6.0f, 8.0f});
  gate->setCenter({0.0f, 3.0f, 4.0f});
  return block;
}

engine::Object& environment(engine::World& world, GameArt& art, const EnvironmentLook& look, std::uint32_t seed) {
  EnvironmentModel env = buildEnvironment(world, art.kit, look);
  engine::Transform* under = &env.root->transform();
  RoadBlockModel a = roadBlock(world, art, look, -20.0f, seed, under);
  RoadBlockModel b = roadBlock(world, art, look, -20.0f + kBlockLength, seed + 1, under);
  for (auto [from, to] : {std::pair{a.root, b.root}, std::pair{b.root, a.root}}) {
    auto* leap = from->addComponent<ride::RoadGenerator>();
    leap->otherRoadBlock = to;
    leap->BlockDistance = kBlockLength;
  }
  // A tunnel part way along the second block; it travels with its block.
  TunnelModel tunnel = buildTunnel(world, art.kit, rideLayout(), 60.0f, look.tunnelHill, &b.root->transform());
  tunnel.root->transform().setLocalPosition({0.0f, 0.0f, 150.0f});
  if (env.backdrop) {
    auto* follow = env.backdrop->addComponent<ride::skyFollow>();
    follow->offset = env.backdrop->transform().position();
  }
  return *env.root;
}

}  // namespace

std::vector<engine::ObjectRef> buildEnvironments(engine::World& world, GameArt& art) {
  std::vector<engine::ObjectRef> out;
  std::uint32_t seed = 17;
  for (const EnvironmentLook& look : environmentLooks()) {
    engine::Object& env = environment(world, art, look, seed);
    seed += 10;
    env.setActive(false);  // the ride shows the chosen one
    out.push_back(env.ref());
  }
  return out;
}

}  // namespace content
