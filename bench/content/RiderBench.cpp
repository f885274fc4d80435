// The animated rider's own cost in one frame: `biker_logic`'s update (blend values, layers,
// gaze) and its state machine's step (four layers of clips and the IK pass on hands, feet and
// gaze), on the stunt park's bicycle, steering and pedalling about. Goal: at most 50 µs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bicycle/bicycle_code.h"
#include "bicycle/biker_logic.h"
#include "bicycle/controlHub.h"
#include "content/models/ArtKit.h"
#include "content/models/PhysicsBicycle.h"
#include "content/models/Rider.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

void BM_RiderFrame(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  engine::Engine e{{.seed = 1}};
  e.addSystem(std::make_unique<engine::PhysicsWorld>());
  engine::AnimationSystem::install(e);
  content::ArtKit kit;
  engine::World& w = e.world();
  auto* hub = w.createObject("gameScenario").addComponent<bicycle::controlHub>();
  engine::Object& bike = content::buildPhysicsBicycle(w, kit, bicycle::bicycle_code::kStartPosition);
  engine::Object& doll = content::buildRiderRagdoll(w, kit);
  engine::Object& rider = content::buildRider(w, kit, bike, doll);
  for (int i = 0; i < 5; ++i) e.frame(1.0f / 60.0f);
  auto* logic = rider.getComponent<bicycle::biker_logic>();
  auto* animator = rider.getComponent<engine::Animator>();
  bicycle::bicycle_code::bikeSpeed = 18.0f;
  long long frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame++) / 60.0f;
    hub->Horizontal = std::sin(t);
    hub->Vertical = std::cos(0.5f * t) > 0.0f ? 1.0f : 0.0f;
    logic->update();
    animator->animate(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(rider.transform().find("root/Hips/rUpperLeg/rLeg/rFoot")->position());
  bicycle::bicycle_code::bikeSpeed = 0.0f;
}
BENCHMARK(BM_RiderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
