// The stunt park drawn: the real "StuntPark" scene through the headless runner's machinery,
// every frame drawn into the offscreen 1280×720 window a screenshot run opens, with the
// bicycle pedalling and steering about. Counters: fps (frames a second, wall clock) and
// cpu_ms (CPU milliseconds per frame over all threads, the software renderer's included).
// Run with LP_NUM_THREADS=2 for a 2-core phone-class figure.

#include <benchmark/benchmark.h>

#include <string>

#include "DrawnScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

void BM_StuntParkFrames(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  bench::DrawnScene park;
  if (!park.start("StuntPark", "stunt-park-frames")) {
    state.SkipWithError("the park could not start (no offscreen window here?)");
    return;
  }
  app::HeadlessRun& run = *park.run;
  engine::Engine& e = run.engine();
  for (int i = 0; i < 30; ++i) run.step();  // the scene's first frames, uploads included
  e.input().press(engine::Key::W);
  long long frame = 0;
  const double cpuStart = bench::processCpuSeconds();
  for (auto _ : state) {
    // Left and right in turns of two seconds, so the view sweeps the park.
    if (frame % 120 == 0) e.input().press((frame / 120) % 2 ? engine::Key::A : engine::Key::D);
    if (frame % 120 == 60) {
      e.input().release(engine::Key::A);
      e.input().release(engine::Key::D);
    }
    run.step();
    ++frame;
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] =
      (bench::processCpuSeconds() - cpuStart) * 1000.0 / static_cast<double>(frame > 0 ? frame : 1);
}
BENCHMARK(BM_StuntParkFrames)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
