// The ride's three environments: each a sky, haze and sunlight, a backdrop that keeps pace with
// the bicycle, two road blocks that leapfrog each other with their roadside, and a tunnel with
// the volumes that keep the weather's rain and snow out of it.

#include "cockpit/EffectStopStart.h"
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
constexpr float kTunnelLength = 60.0f;  // metres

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

// Volumes across the tunnel's mouth and just past its end: the weather's rain and snow stop as
// the bicycle rides in and start again as it comes out (the weather connects them).
void tunnelWeatherGates(engine::World& world, const TunnelModel& tunnel) {
  const struct {
    const char* name;
    float z;  // metres from the mouth
    bool isEffectStop;
  } gates[] = {{"WeatherStop", 1.5f, false}, {"WeatherStart", kTunnelLength + 1.5f, true}};
  const float height = tunnel.innerHeight > 0.0f ? tunnel.innerHeight : 6.0f;
  for (const auto& g : gates) {
    engine::Object& gate = world.createObject(g.name, &tunnel.root->transform());
    gate.transform().setLocalPosition({0.0f, 0.0f, g.z});
    gate.setLayer(kPickupLayer);  // met only by the bicycle
    auto* box = gate.addComponent<engine::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize({rideLayout().width(), height, 2.0f});
    box->setCenter({0.0f, height * 0.5f, 0.0f});
    gate.addComponent<cockpit::EffectStopStart>()->isEffectStop = g.isEffectStop;
  }
}

engine::Object& environment(engine::World& world, GameArt& art, const EnvironmentLook& look,
                            std::uint32_t seed) {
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
  TunnelModel tunnel =
      buildTunnel(world, art.kit, rideLayout(), kTunnelLength, look.tunnelHill, &b.root->transform());
  tunnel.root->transform().setLocalPosition({0.0f, 0.0f, 150.0f});
  tunnelWeatherGates(world, tunnel);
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
