#include "app/game/GameLoop.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/setup/GameSetup.h"
#include "app/setup/WindowMemory.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/Browser.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/PreferenceFolder.h"
#include "engine/render/Window.h"
#include "engine/resources/AssetsFolder.h"
#include "engine/store/SettingsService.h"

namespace app {
namespace {

constexpr const char* kOrganisation = "TOLV";
constexpr const char* kApplication = "BicycleTrafficRide";
constexpr const char* kDeveloperMenu = "DeveloperMenu";  // the developers' scene, never a player's

std::string preferenceFolder() {
  const engine::PreferenceFolder folder = engine::preferenceFolder(kOrganisation, kApplication);
  if (folder.path.empty()) engine::Log::warning("No folder for saved progress: {}", folder.problem);
  return folder.path;
}

// A second copy of the game on the same data folder would write over the first one's
// progress: it says so and ends before it opens a window.
void sayAlreadyRunning() {
  engine::Log::error("The game is already running; this copy ends without changing anything");
  engine::showMessageBox("Bicycle Traffic Ride", "The game is already running.");
}

// The window's place is written only when it changed: each write reaches the disk.
class WindowKeeper {
 public:
  WindowKeeper(engine::SettingsStore& store, const engine::Window& window) : store_(store), window_(window) {}
  void keep() {
    const engine::WindowPlacement now = window_.placement();
    if (written_ && now == last_) return;
    rememberWindow(store_, now);
    last_ = now;
    written_ = true;
  }

 private:
  engine::SettingsStore& store_;
  const engine::Window& window_;
  engine::WindowPlacement last_;
  bool written_ = false;
};

}  // namespace

int runGame(const GameOptions& options) {
  // Said once, so a player's report shows which copy of the game's data was read.
  if (const auto assets = engine::findAssetsFolder())
    engine::Log::info("The game's data: {}", assets->string());
  engine::EngineConfig config;
  config.dataDir = preferenceFolder();
  std::unique_ptr<engine::Window> window;  // declared first: outlives the engine that draws into it
  engine::Engine e(config);
  // The store comes first, so the data folder's lock is taken before anything else.
  if (engine::SettingsService::install(e).folderInUse()) {
    sayAlreadyRunning();
    return 1;
  }
  engine::SettingsStore& store = engine::SettingsService::of(e);
  window = engine::Window::open(rememberedWindow(store));
  if (!window) return 1;  // the reason is logged
  WindowKeeper keeper(store, *window);
  engine::SdlInput platformInput;
  setUpGame(e, {.headless = false, .window = window.get()});
  engine::Browser::installDesktop(e);  // the game opens links; headless runs only log them
  e.input().setScreenSize(window->width(), window->height());

  // The first scene in build order is the start scene.
  if (options.developerMenu && e.scenes().has(kDeveloperMenu)) {
    e.scenes().loadNow(kDeveloperMenu);
  } else if (!e.scenes().entries().empty()) {
    e.scenes().loadNow(e.scenes().entries().front().name);
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int vSync = e.app().vSyncCount;
  long long framesPlayed = 0;
  while (!e.quitRequested() && (options.frames == 0 || framesPlayed < options.frames)) {
    const engine::PlatformEvents events = platformInput.poll(e.input());
    if (events.quit) break;
    if (events.resized) e.input().setScreenSize(window->width(), window->height());
    // A game sent to the background may never come back (a phone ends it there).
    if (events.focusLost) keeper.keep();
    if (e.input().getKeyDown(engine::Key::F11)) window->toggleFullscreen();
#ifndef NDEBUG
    if (e.input().getKeyDown(engine::Key::F12)) e.scenes().load(kDeveloperMenu);
#endif

    const auto frameStart = Clock::now();
    e.frame(std::chrono::duration<float>(frameStart - last).count());
    last = frameStart;
    window->present();
    ++framesPlayed;

    // The game may change the frame pacing while it runs (its gameplay settings do at start).
    const engine::AppSettings& app = e.app();
    if (app.vSyncCount != vSync) window->setVSync(vSync = app.vSyncCount);
    if (app.targetFrameRate > 0 && app.vSyncCount == 0) {
      const auto budget = std::chrono::duration<double>(1.0 / app.targetFrameRate);
      const auto spent = Clock::now() - frameStart;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  keeper.keep();
  return 0;
}

}  // namespace app
