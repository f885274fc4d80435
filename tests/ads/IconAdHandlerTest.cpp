/*
 * Runs the icon ad against a real local HTTP server and a real engine, with the browser swapped
 * for a recorder. Three icon addresses go into the ad settings, of which only the middle one is a
 * usable picture. Frames are then stepped past the icon delay, and the image, the log, the shown
 * index and the opened addresses are compared at each stage.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "ads/IconAdHandler.h"
#include "app/settings-server/SettingsServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Image.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Icons served from the packed documents' folder, next to one too large and one not a picture.
TEST(IconAdHandler, CyclesTheIconsSkippingBadOnesAndOpensTheShownOnesStorePage) {
  testing_support::TempFolder folder;
  const fs::path icons = fs::path(GAME_SOURCE_DIR) / "assets/AdSettings/icons";
  fs::create_directories(folder / "icons");
  fs::copy_file(icons / "icon-a.png", folder / "icons/icon-a.png");
  std::ofstream(folder / "icons/not-a-picture.png") << "<html>hello</html>";
  // 300 * 1024 is 307,200 bytes, enough to be refused for its size before its content matters to
  // the test.
  std::ofstream(folder / "icons/huge.png", std::ios::binary) << std::string(300 * 1024, 'x');
  settings_server::SettingsServer server(folder.path());
  ASSERT_NE(server.start(), 0);

  engine::LogCapture log;
  engine::Engine engine({.dataDir = (folder / "data").string()});
  engine::SettingsService::install(engine);
  std::vector<std::string> opened;
  // Pressing the ad only records the address here, so the test can see which store page was asked
  // for without opening one.
  engine.addSystem(std::make_unique<engine::Browser>([&](const std::string& address) {
    opened.push_back(address);
    return true;
  }));
  ads::AdLayerOptions options;
  options.persistentFolder = folder / "data";
  ads::AdLayer& layer = ads::AdLayer::install(engine, options);
  const std::string base = server.address() + "/icons/";
  // The usable icon sits at index 1 between two bad ones, so a refusal is met both before any
  // picture is shown and after one is.
  layer.settings().Icons = {{base + "not-a-picture.png", "https://store/bad"},
                            {base + "icon-a.png", "https://store/a"},
                            {base + "huge.png", "https://store/huge"}};
  layer.settings().DelayPerIconAd = 1.0f;

  engine::Object& object = engine.world().createObject("IconAd");
  auto* image = object.addComponent<engine::Image>();
  auto* handler = object.addComponent<ads::IconAdHandler>();
  const auto runFor = [&](float seconds) {
    // Half a second gives 30 frames. The real sleep in each lets the server's answer arrive, since
    // simulated time passes faster than the transfer might.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      engine.frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  // Shorter than the one-second delay, so only the first address has had its turn.
  runFor(0.5f);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "is not a picture"));
  EXPECT_EQ(image->sprite, nullptr);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f) << "hidden until a picture arrives";
  handler->IconAdDidPressed();
  EXPECT_TRUE(opened.empty()) << "nothing shown yet, nothing to open";

  runFor(1.5f);
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->width(), 64);
  EXPECT_EQ(handler->currentshowingiconindex, 1);
  handler->IconAdDidPressed();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store/a"}));

  runFor(1.5f);
  EXPECT_TRUE(log.contains("larger than"));
  EXPECT_EQ(handler->currentshowingiconindex, 1) << "a refused picture leaves the last one";
}

}  // namespace
