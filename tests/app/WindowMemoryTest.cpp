// The game window opens where the player left it: the place written at the end of one run is
// the place the next run's window opens at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/setup/WindowMemory.h"
#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

namespace keys = core::StoreKeys;

TEST(WindowMemory, ThePlaceOfOneRunIsThePlaceOfTheNext) {
  testing_support::TempFolder data;
  const engine::WindowPlacement left{.x = 40, .y = 30, .width = 900, .height = 600, .fullscreen = true};
  {
    engine::SettingsStore store(data.path());
    app::rememberWindow(store, left);
  }
  const engine::SettingsStore store(data.path());  // the next run
  EXPECT_EQ(store.getInt(keys::WindowWidth), 900);
  const engine::WindowConfig config = app::rememberedWindow(store);
  EXPECT_EQ(config.x, 40);
  EXPECT_EQ(config.y, 30);
  EXPECT_EQ(config.width, 900);
  EXPECT_EQ(config.height, 600);
  EXPECT_TRUE(config.fullscreen);
}

TEST(WindowMemory, AWindowOpensAtItsRememberedPlaceAndReportsIt) {
  unsetenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::SettingsStore store;
  app::rememberWindow(store, {.x = 20, .y = 10, .width = 640, .height = 400});
  engine::WindowConfig config = app::rememberedWindow(store);
  config.offscreen = true;
  const auto window = engine::Window::open(config);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->placement(), (engine::WindowPlacement{.x = 20, .y = 10, .width = 640, .height = 400}));
  window->setSize(800, 500);
  app::rememberWindow(store, window->placement());
  EXPECT_EQ(app::rememberedWindow(store).width, 800);
  EXPECT_EQ(app::rememberedWindow(store).height, 500);
}

TEST(WindowMemory, AWindowRememberedOffEveryDisplayOpensCentred) {
  unsetenv("DISPLAY");
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::LogCapture log;
  engine::Log::setEchoToStderr(false);
  const auto window =
      engine::Window::open({.width = 320, .height = 320, .x = 50000, .y = -50000, .offscreen = true});
  engine::Log::setEchoToStderr(true);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->placement().x, 50000);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "on no display"));
}

// The game itself, run twice on one data folder: the first run writes the window it had, the
// second opens that window (the player's own size and place, set between the runs) and keeps it.
TEST(WindowMemory, TheGameWritesItsWindowAtTheEndAndOpensItAgain) {
  testing_support::TempFolder xdg;
  const auto data = xdg / "TOLV" / "BicycleTrafficRide";
  // Under the sanitizers the game's own leak check would fail the run on the software renderer's
  // kept blocks (see tests/support/GpuDriverLeaks.cpp); memory errors still end it.
  const std::string play = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" + xdg.path().string() +
                           "' SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 '" BICYCLE_RIDE
                           "' --frames 3 2>/dev/null";
  ASSERT_EQ(std::system(play.c_str()), 0);
  {
    engine::SettingsStore store(data);
    const engine::WindowConfig first = app::rememberedWindow(store);
    EXPECT_EQ(first.width, 1280);
    EXPECT_EQ(first.height, 720);
    EXPECT_TRUE(first.x.has_value());
    app::rememberWindow(store, {.x = 30, .y = 20, .width = 900, .height = 600});
  }
  ASSERT_EQ(std::system(play.c_str()), 0);
  const engine::SettingsStore store(data);
  const engine::WindowConfig second = app::rememberedWindow(store);
  EXPECT_EQ(second.x, 30);
  EXPECT_EQ(second.y, 20);
  EXPECT_EQ(second.width, 900);
  EXPECT_EQ(second.height, 600);
  EXPECT_FALSE(second.fullscreen);
}

// Keys that no run wrote, or that hold a size no window has, open the default window.
TEST(WindowMemory, MissingOrImpossibleSizesOpenTheDefaultWindow) {
  const struct {
    const char* name;
    std::optional<int> width, height, x;
    int expectedWidth;
    bool centred;
    bool warned;
  } cases[] = {
      {"first run", std::nullopt, std::nullopt, std::nullopt, 1280, true, false},
      {"size without a place", 1000, 700, std::nullopt, 1000, true, false},
      {"width only", 1000, std::nullopt, 5, 1280, true, false},
      {"zero width", 0, 700, 5, 1280, true, true},
      {"negative height", 1000, -1, 5, 1280, true, true},
      {"larger than any screen", 100000, 700, 5, 1280, true, true},
  };
  for (const auto& c : cases) {
    engine::SettingsStore store;
    if (c.width) store.setInt(keys::WindowWidth, *c.width);
    if (c.height) store.setInt(keys::WindowHeight, *c.height);
    if (c.x) store.setInt(keys::WindowX, *c.x), store.setInt(keys::WindowY, *c.x);
    engine::LogCapture log;
    engine::Log::setEchoToStderr(false);
    const engine::WindowConfig config = app::rememberedWindow(store);
    engine::Log::setEchoToStderr(true);
    EXPECT_EQ(config.width, c.expectedWidth) << c.name;
    EXPECT_EQ(!config.x.has_value(), c.centred) << c.name;
    EXPECT_FALSE(config.fullscreen) << c.name;
    EXPECT_EQ(log.count(engine::LogLevel::Warning), c.warned ? 1 : 0) << c.name;
  }
}

}  // namespace
