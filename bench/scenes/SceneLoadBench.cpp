// Building a scene headless, as a load does at the end of a frame: the old scene's objects
// go, the builder runs and the new scene wakes. Each iteration replaces the scene with a
// fresh build of itself on one set-up engine (the shared models and sounds are made once per
// run, as in the game).
//
// BM_SceneLoad/<scene>: time per build; counter objects = the scene's objects once built.
// BM_StartToMainMenu: frames from the start scene to a main menu that takes input, at a fixed
// 1/60 s; counter game_seconds is the game time that took (1.2 s of it the start screen's wait).
// BM_StartToMainMenuInWindow: the same on the real clock, drawing every frame into a window
// (offscreen where there is no display), from engine creation; counters wall_seconds,
// setup_seconds (engine, systems, scene list and the start scene's build), frames and the
// longest frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"

namespace {

void BM_SceneLoad(benchmark::State& state, const std::string& scene) {
  engine::Log::setEchoToStderr(false);
  engine::Engine e({.seed = 3});
  app::setUpGame(e, {.headless = true});
  if (!e.scenes().loadNow(scene)) {
    state.SkipWithError("scene not in the build");
    return;
  }
  e.frame(1.0f / 60.0f);  // the first build also makes the shared models and sounds
  for (auto _ : state) {
    e.scenes().loadNow(scene);
    benchmark::DoNotOptimize(e.world().objectCount());
  }
  state.counters["objects"] = static_cast<double>(e.world().objectCount());
}

bool playReady(engine::Engine& e) {
  if (e.scenes().currentName() != "MainMenu") return false;
  engine::Object* play = e.world().find("Play");
  auto* button = play ? play->getComponent<engine::Button>() : nullptr;
  return button && button->isInteractable();
}

void BM_StartToMainMenu(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  for (auto _ : state) {
    engine::Engine e({.seed = 3});
    app::setUpGame(e, {.headless = true});
    e.scenes().loadNow(e.scenes().entries().front().name);
    int frames = 0;
    while (!playReady(e) && frames < 600) {
      e.frame(1.0f / 60.0f);
      ++frames;
    }
    state.counters["game_seconds"] = frames / 60.0;
  }
}

void BM_StartToMainMenuInWindow(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  auto window = engine::Window::open({.offscreen = true, .vSyncCount = 0});
  if (!window) {
    state.SkipWithError("no window here");
    return;
  }
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    engine::Engine e({.seed = 3});
    app::setUpGame(e, {.headless = true, .window = window.get()});
    e.input().setScreenSize(window->width(), window->height());
    e.scenes().loadNow(e.scenes().entries().front().name);
    const auto ready = Clock::now();
    auto last = ready;
    int frames = 0;
    double longestFrame = 0.0;  // a stall here is the machine's, when the CPU time stays low
    int longestAt = 0;
    while (!playReady(e) && Clock::now() - begin < std::chrono::seconds(10)) {
      const auto now = Clock::now();
      const double dt = std::chrono::duration<double>(now - last).count();
      if (dt > longestFrame) {
        longestFrame = dt;
        longestAt = frames;
      }
      e.frame(static_cast<float>(dt));
      last = now;
      window->present();
      // A real window's swap waits for the display; an offscreen one does not, and the driver
      // would queue seconds of frames and pay for them all at the first scene change. Waiting
      // for the frame to finish keeps it as a display would.
      if (auto* render = e.system<engine::RenderSystem>()) render->waitForGpu();
      ++frames;
    }
    state.counters["wall_seconds"] = std::chrono::duration<double>(Clock::now() - begin).count();
    state.counters["setup_seconds"] = std::chrono::duration<double>(ready - begin).count();
    state.counters["frames"] = frames;
    state.counters["longest_frame_seconds"] = longestFrame;
    state.counters["longest_frame_index"] = longestAt;
    state.counters["game_seconds"] = e.time().unscaledTime;
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_SceneLoad, Gameplay, std::string("Gameplay"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneLoad, MainMenu, std::string("MainMenu"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StartToMainMenuInWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
