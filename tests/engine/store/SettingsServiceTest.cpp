#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsService.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(SettingsService, OpensTheStoreInTheEnginesDataFolder) {
  testing_support::TempFolder folder;
  {
    engine::Engine e({.dataDir = folder.path().string()});
    engine::SettingsService::install(e);
    EXPECT_EQ(&engine::SettingsService::install(e), e.system<engine::SettingsService>()) << "installed once";
    EXPECT_TRUE(engine::SettingsService::of(e).setInt("TotalCoins", 250));
    EXPECT_TRUE(engine::SettingsService::of(e).isDurable());
  }
  engine::Engine again({.dataDir = folder.path().string()});
  engine::SettingsService::install(again);
  EXPECT_EQ(engine::SettingsService::of(again).getInt("TotalCoins"), 250);
}

TEST(SettingsService, WithoutADataFolderKeepsProgressInMemoryAndSaysSo) {
  engine::LogCapture log;
  engine::Engine e;
  engine::SettingsService::install(e);
  engine::SettingsService::of(e).setInt("AdCounter", 1);
  EXPECT_EQ(engine::SettingsService::of(e).getInt("AdCounter"), 1);
  EXPECT_FALSE(engine::SettingsService::of(e).isDurable());
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "in memory"));
}

}  // namespace
