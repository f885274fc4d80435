// What each weather costs a frame of the real ride, drawn into a 1280 × 720 offscreen window on
// this machine's renderer: the "Gameplay" scene with the garage's weather choice, the throttle
// held, one second of frames to settle, then timed frames (each waited for, as a display's swap
// would). BM_RideFrame/<weather>/quality:<level>: time per frame at each of the six quality
// levels; counters fps (frames a second, by the wall clock), particles (drawn per frame),
// draw_calls, triangles (of the surfaces drawn per frame) and other_threads_ms (CPU time per
// frame of every thread but the main one: the software renderer's pixel filling, which a busy
// machine slows less than the wall clock). Run with LP_NUM_THREADS=2 to stand in for a phone's
// few cores.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>

#include <filesystem>
#include <string>

#include "app/setup/GameSetup.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Key.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsService.h"

namespace {

double cpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_RideFrame(benchmark::State& state, int option, int level) {
  engine::Log::setEchoToStderr(false);
  auto window = engine::Window::open({.width = 1280, .height = 720, .offscreen = true, .vSyncCount = 0});
  if (!window) {
    state.SkipWithError("no window here");
    return;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench-weather";
  std::filesystem::remove_all(dir);
  engine::Engine e({.seed = 3, .dataDir = dir.string()});
  app::setUpGame(e, {.headless = true, .window = window.get()});
  e.input().setScreenSize(window->width(), window->height());
  engine::SettingsService::of(e).setInt(core::StoreKeys::SelectedOptionNum, option);
  if (!e.scenes().loadNow("Gameplay")) {
    state.SkipWithError("no ride scene in the build");
    return;
  }
  auto* render = e.system<engine::RenderSystem>();
  render->setQualityLevel(level);
  e.input().press(engine::Key::W);
  for (int i = 0; i < 60; ++i) e.frame(1.0f / 60.0f);
  const double processStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  const double mainStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  for (auto _ : state) {
    e.frame(1.0f / 60.0f);
    render->waitForGpu();
  }
  const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  const double mainSeconds = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainStart;
  const double allSeconds = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
  // The CPU time every other thread spent per frame (the software renderer's own threads fill
  // the pixels): a figure a busy machine barely moves, unlike the frames a second.
  state.counters["other_threads_ms"] = (allSeconds - mainSeconds) * 1000.0 / frames;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["particles"] = render->stats().particles;
  state.counters["draw_calls"] = render->stats().drawCalls;
  state.counters["triangles"] = render->stats().triangles;
  std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  const struct {
    const char* name;
    int option;
  } weathers[] = {{"sunny", 0}, {"fog", 1}, {"rain", 2}, {"snow", 3}};
  for (const auto& w : weathers)
    for (int level = 0; level < engine::kQualityLevelCount; ++level)
      benchmark::RegisterBenchmark(
          ("BM_RideFrame/" + std::string(w.name) + "/quality:" + std::to_string(level)).c_str(),
          [option = w.option, level](benchmark::State& state) { BM_RideFrame(state, option, level); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MinTime(2.0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
