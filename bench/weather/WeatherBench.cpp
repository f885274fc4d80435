// What each weather costs a frame of the real ride, drawn into a 1280 × 720 offscreen window on
// this machine's renderer: the "Gameplay" scene with the garage's weather choice, the throttle
// held, one second of frames to settle, then timed frames (each waited for, as a display's swap
// would). BM_RideFrame/<weather>: time per frame; counters particles (drawn per frame) and
// draw_calls.

#include <benchmark/benchmark.h>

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

void BM_RideFrame(benchmark::State& state, int option) {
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
  e.input().press(engine::Key::W);
  for (int i = 0; i < 60; ++i) e.frame(1.0f / 60.0f);
  for (auto _ : state) {
    e.frame(1.0f / 60.0f);
    render->waitForGpu();
  }
  state.counters["particles"] = render->stats().particles;
  state.counters["draw_calls"] = render->stats().drawCalls;
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK_CAPTURE(BM_RideFrame, sunny, 0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RideFrame, fog, 1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RideFrame, rain, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RideFrame, snow, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
