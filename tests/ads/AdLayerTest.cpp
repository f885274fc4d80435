/*
 * Steps a whole engine by hand through explicit frame calls, so that ad loading, the wait between
 * ads and the removal of a destroyed object happen at points the tests choose. The first test goes
 * from installing the layer to showing an ad moment; the second fills the log panel and then
 * destroys it. Captured log lines serve as evidence where no return value exists.
 */
#include <gtest/gtest.h>

#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "ads/AdsTestPanel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsService.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(AdLayer, OfflineStartUpStartsTheClientsAndMomentsShowTestAds) {
  testing_support::TempFolder folder;
  engine::LogCapture log;
  engine::Engine engine({.seed = 11, .dataDir = folder.path().string()});
  engine::SettingsService::install(engine);
  ads::AdLayerOptions options;
  options.persistentFolder = folder.path();
  options.testMode = {.fillRate = 1.0f, .loadSeconds = 1.0f, .showSeconds = 2.0f};
  ads::AdLayer& layer = ads::AdLayer::install(engine, options);
  EXPECT_EQ(ads::AdInitializer::intance, &layer);
  // The built-in document is saved for the next run; this run has the moments it applied.
  layer.settings().ReadFileFromXMLData(
      "<R><Advertisement Name=\"GameFail\"><SkipCount>0</SkipCount><AdvertisementType "
      "Name=\"Admob\"><Percentage>100</Percentage></AdvertisementType></Advertisement>"
      "<PrivacyDialogue><Text>p</Text></PrivacyDialogue></R>");

  engine.frame(0.25f);
  EXPECT_TRUE(layer.initialized()) << "offline, start-up ends at its first frame";
  EXPECT_TRUE(layer.notices().WillShowPrivacyDialogue);
  // 250 steps of 0.25 s add 62.5 s of game time, which also covers the 1 s a test ad takes to
  // load.
  for (int i = 0; i < 250; ++i) engine.frame(0.25f);  // past the least time between ads
  ads::AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_TRUE(log.contains("Ad moment GameFail"));
  EXPECT_TRUE(log.contains("Showing TEST AD · Admob · interstitial"));
  // No frame runs between the two calls, so the second one falls inside the delay the first has
  // just started.
  ads::AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_TRUE(log.contains("Cannot Show Ad This Time"));
}

TEST(AdsTestPanel, KeepsTheLatestLogLinesAndStopsListeningWhenGone) {
  engine::Engine engine;
  engine::LogCapture log;
  auto* panel = engine.world().createObject("AdsTestPanel").addComponent<ads::AdsTestPanel>();
  // The size check needs a full panel, so this loop must grow if kLogLines is ever raised above
  // 30.
  for (int i = 0; i < 30; ++i) engine::Log::info("line {}", i);
  ASSERT_EQ(panel->lines().size(), ads::AdsTestPanel::kLogLines);
  EXPECT_EQ(panel->lines().back(), "line 29");
  engine.world().destroy(panel->object());
  engine.frame(1.0f / 60.0f);
  engine::Log::info("after");  // must not reach the destroyed panel
  EXPECT_TRUE(log.contains("after"));
}

}  // namespace
