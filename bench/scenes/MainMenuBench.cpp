// What a main-menu frame costs with every panel and animation of the menu running: the settings
// panel sliding in, the name bar open, the rate-us prompt sliding up, the Play button pulsing
// and the side buttons sliding in again every second, drawn into a 1280 × 720 offscreen window.
//
// BM_MainMenuFrame: one whole engine frame, waited for until the GPU is done. The CPU column is
// the main thread's own time (the goal: at most 0.5 ms); Time is the wall clock, which includes
// the software rasteriser's threads.
// BM_MainMenuFrameNoDrawing: the same frames with drawing switched off (the menu's own work).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "app/setup/GameSetup.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Button.h"
#include "menus/TOLVApplication.h"

namespace {

void menuFrames(benchmark::State& state, bool drawing) {
  engine::Log::setEchoToStderr(false);
  auto window = engine::Window::open({.width = 1280, .height = 720, .offscreen = true, .vSyncCount = 0});
  if (!window) {
    state.SkipWithError("no window here");
    return;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench-main-menu";
  std::filesystem::remove_all(dir);
  {
    engine::Engine e({.seed = 3, .dataDir = dir.string()});
    app::setUpGame(e, {.headless = true, .window = window.get()});
    e.input().setScreenSize(window->width(), window->height());
    engine::SettingsService::of(e).setInt(core::StoreKeys::ForFirstTime, 100);
    menus::TOLVApplication::MainMenuDisplayCount = 1;  // the start that shows the rate-us prompt
    if (!e.scenes().loadNow("MainMenu")) {
      state.SkipWithError("no main menu in the build");
      return;
    }
    auto* render = e.system<engine::RenderSystem>();
    render->setDrawing(drawing);
    e.frame(1.0f / 60.0f);
    e.world().find("Settings")->getComponent<engine::Button>()->press();
    std::vector<engine::Object*> sideButtons;
    for (const char* name : {"Store", "Products", "Settings", "MoreGames", "RateUs"})
      if (engine::Object* o = e.world().find(name)) sideButtons.push_back(o);
    int frame = 0;
    for (auto _ : state) {
      if (++frame % 60 == 0)
        for (engine::Object* o : sideButtons) {
          o->setActive(false);
          o->setActive(true);
        }
      e.frame(1.0f / 60.0f);
      if (drawing) render->waitForGpu();
    }
  }
  std::filesystem::remove_all(dir);
}

void BM_MainMenuFrame(benchmark::State& state) { menuFrames(state, true); }
void BM_MainMenuFrameNoDrawing(benchmark::State& state) { menuFrames(state, false); }

}  // namespace

BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MainMenuFrameNoDrawing)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
