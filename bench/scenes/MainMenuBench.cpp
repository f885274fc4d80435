// What a main-menu frame costs with every panel and animation of the menu running: the settings
// panel sliding in, the name bar open, the rate-us prompt sliding up, the Play button pulsing
// and the side buttons sliding in again every second, drawn into a 1280 × 720 offscreen window.
// The CPU column is the main thread's own time; Time is the wall clock, which includes the
// software rasteriser's threads.
//
// BM_MainMenuFrame: one whole engine frame (the live street behind the menu and the menu),
// waited for until the GPU is done.
// BM_MainMenuInterface: the same frames with the cameras switched off, so the 3D frame is a plain
// clear: the interface's own cost (its layout, animations, geometry and GL calls; goal: at
// most 0.5 ms of main-thread CPU) on top of an empty 3D frame.
// BM_MainMenuBackdrop: the same frames with the canvases switched off: the street's own cost.
// BM_MainMenuFrameNoDrawing: the whole frames with drawing switched off (the menu's own work).
// interfaceDrawUs: main-thread CPU per frame spent drawing the interface (building its geometry
// and handing it to GL), timed around the interface's overlay.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "app/setup/GameSetup.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "menus/TOLVApplication.h"

namespace {

enum class Show { Everything, InterfaceOnly, BackdropOnly, NothingDrawn };

double threadCpuUs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

void menuFrames(benchmark::State& state, Show show) {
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
    auto* render = e.system<engine::RenderSystem>();
    // The interface's overlay is added at its first frame, so it draws between these two.
    double overlayStart = 0.0, interfaceUs = 0.0;
    render->addOverlay([&](int, int) { overlayStart = threadCpuUs(); });
    engine::SettingsService::of(e).setInt(core::StoreKeys::ForFirstTime, 100);
    menus::TOLVApplication::MainMenuDisplayCount = 1;  // the start that shows the rate-us prompt
    if (!e.scenes().loadNow("MainMenu")) {
      state.SkipWithError("no main menu in the build");
      return;
    }
    render->setDrawing(show != Show::NothingDrawn);
    e.frame(1.0f / 60.0f);
    render->addOverlay([&](int, int) { interfaceUs += threadCpuUs() - overlayStart; });
    if (show == Show::InterfaceOnly)  // no camera: the 3D frame is a plain clear
      for (engine::Camera* camera : e.world().findObjectsOfType<engine::Camera>()) camera->setEnabled(false);
    if (show == Show::BackdropOnly)
      for (engine::Canvas* canvas : e.world().findObjectsOfType<engine::Canvas>()) canvas->setEnabled(false);
    e.world().find("Settings")->getComponent<engine::Button>()->press();
    std::vector<engine::Object*> sideButtons;
    for (const char* name : {"Store", "Products", "Settings", "MoreGames", "RateUs"})
      if (engine::Object* o = e.world().find(name)) sideButtons.push_back(o);
    int frame = 0;
    interfaceUs = 0.0;
    for (auto _ : state) {
      if (++frame % 60 == 0)
        for (engine::Object* o : sideButtons) {
          o->setActive(false);
          o->setActive(true);
        }
      e.frame(1.0f / 60.0f);
      if (show != Show::NothingDrawn) render->waitForGpu();
    }
    const engine::UiStats& ui = e.system<engine::UiSystem>()->stats();
    state.counters["uiDrawCalls"] = ui.drawCalls;
    state.counters["uiVertices"] = ui.vertices;
    state.counters["uiGraphics"] = ui.graphics;
    state.counters["uiUploadBytes"] = static_cast<double>(ui.uploadBytes);
    state.counters["interfaceDrawUs"] = interfaceUs / static_cast<double>(std::max(frame, 1));
    state.counters["load1"] = [] {
      double load[1] = {0.0};
      return getloadavg(load, 1) == 1 ? load[0] : -1.0;
    }();
  }
  std::filesystem::remove_all(dir);
}

void BM_MainMenuFrame(benchmark::State& state) { menuFrames(state, Show::Everything); }
void BM_MainMenuInterface(benchmark::State& state) { menuFrames(state, Show::InterfaceOnly); }
void BM_MainMenuBackdrop(benchmark::State& state) { menuFrames(state, Show::BackdropOnly); }
void BM_MainMenuFrameNoDrawing(benchmark::State& state) { menuFrames(state, Show::NothingDrawn); }

}  // namespace

BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MainMenuInterface)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MainMenuBackdrop)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MainMenuFrameNoDrawing)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
