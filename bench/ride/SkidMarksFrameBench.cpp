// The stunt park drawn with a full chain of skid marks: the physics bicycle is pushed round a
// circle at 15 km/h for a minute of game time, the rear brake held (so its rear wheel skids the
// whole minute and lays a mark every physics step) or not (the same ride with no marks, to
// compare). Then frames are drawn into the offscreen 1280×720 window a screenshot run opens,
// the skid going on.
//
// Counters: marks_max (most marks alive at once during the minute, sampled every frame),
// marks (alive while the frames were timed), draw_calls (of the last frame), fps (frames a second, wall
// clock) and cpu_ms (CPU milliseconds per frame over all threads, the software renderer's included). Run with
// LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen for a 2-core phone-class figure.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "DrawnScene.h"
#include "bicycle/bicycle_code.h"
#include "bicycle/skidMarksDestroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr float kSpeed = 15.0f / 3.6f;  // metres per second
constexpr float kRadius = 9.0f;         // metres: the circle stays on the park's concrete

// Keeps the bicycle rolling round the circle, upright, whatever its brake does.
void push(engine::RigidBody& body) {
  const engine::Vec3 euler = engine::eulerFromQuat(body.rotation());
  const engine::Quat upright = engine::quatFromEuler(0.0f, euler.y, 0.0f);
  body.setRotation(upright);
  body.setVelocity(upright * engine::Vec3(0.0f, 0.0f, kSpeed) + engine::Vec3(0.0f, body.velocity().y, 0.0f));
  body.setAngularVelocity({0.0f, kSpeed / kRadius, 0.0f});
}

std::size_t liveMarks(engine::Engine& e) {
  return e.world().findObjectsOfType<bicycle::skidMarksDestroy>().size();
}

void BM_SkidMarksFrame(benchmark::State& state) {
  const bool braking = state.range(0) != 0;
  engine::Log::setEchoToStderr(false);
  bench::DrawnScene park;
  if (!park.start("StuntPark", "skid-marks-frames")) {
    state.SkipWithError("the park could not start (no offscreen window here?)");
    return;
  }
  app::HeadlessRun& run = *park.run;
  engine::Engine& e = run.engine();
  auto* render = e.system<engine::RenderSystem>();
  engine::Object* bikeObject = e.world().find("rigid_bike");
  auto* body = bikeObject ? bikeObject->getComponent<engine::RigidBody>() : nullptr;
  auto* bike = bikeObject ? bikeObject->getComponent<bicycle::bicycle_code>() : nullptr;
  if (!render || !body || !bike) {
    state.SkipWithError("no drawing or no bicycle in the park");
    return;
  }
  for (int i = 0; i < 30; ++i) run.step();  // the scene's first frames, uploads included
  if (braking) e.input().press(engine::Key::X);
  // The minute of skidding, not drawn.
  render->setDrawing(false);
  std::size_t most = 0;
  while (e.time().unscaledTime < 60.0 + 0.5) {
    push(*body);
    run.step();
    most = std::max(most, liveMarks(e));
  }
  render->setDrawing(true);
  for (int i = 0; i < 10; ++i) {
    push(*body);
    run.step();
  }
  const double cpuStart = bench::processCpuSeconds();
  long long frame = 0;
  for (auto _ : state) {
    push(*body);
    run.step();
    ++frame;
  }
  state.counters["marks_max"] = static_cast<double>(most);
  state.counters["marks"] = static_cast<double>(liveMarks(e));
  state.counters["draw_calls"] = static_cast<double>(render->stats().drawCalls);
  state.counters["crashed"] = bike->crashed ? 1.0 : 0.0;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] =
      (bench::processCpuSeconds() - cpuStart) * 1000.0 / static_cast<double>(frame > 0 ? frame : 1);
}
BENCHMARK(BM_SkidMarksFrame)
    ->ArgName("rear_brake")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
