/*
 * Installs the settings service on engines with and without a data folder and checks where the
 * progress ends up. Installing opens the store for the engine's folder, after which the service is
 * reached through the engine. A later engine on the same folder can write only once the earlier
 * one is gone, so the tests use scopes to decide which of them overlap.
 */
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
  // The first engine has been destroyed by now, so the folder is free and the value must come from
  // disk.
  engine::Engine again({.dataDir = folder.path().string()});
  engine::SettingsService::install(again);
  EXPECT_EQ(engine::SettingsService::of(again).getInt("TotalCoins"), 250);
}

TEST(SettingsService, ASecondRunOnAHeldFolderShowsTheProgressButWritesNothing) {
  testing_support::TempFolder folder;
  engine::LogCapture log;
  engine::Engine game({.dataDir = folder.path().string()});
  engine::SettingsService& first = engine::SettingsService::install(game);
  EXPECT_FALSE(first.folderInUse());
  ASSERT_TRUE(first.store().setInt("TotalCoins", 700));
  {
    engine::Engine again({.dataDir = folder.path().string()});
    engine::SettingsService& second = engine::SettingsService::install(again);
    EXPECT_TRUE(second.folderInUse());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "The game is already running on the data folder"));
    EXPECT_EQ(second.store().getInt("TotalCoins"), 700);
    EXPECT_FALSE(second.store().isDurable());
    // The refused writes report failure to the caller, through the return value here and the saved
    // flag below.
    EXPECT_FALSE(second.store().setInt("TotalCoins", 5));
    EXPECT_FALSE(second.store().addInt("TotalCoins", 5).saved);
  }
  EXPECT_TRUE(first.store().isDurable());
  // A fresh store reads the file itself, so this shows that the refused 5 reached neither the disk
  // nor the first run's balance.
  EXPECT_EQ(engine::SettingsStore(folder.path()).getInt("TotalCoins"), 700);
}

TEST(SettingsService, WithoutADataFolderKeepsProgressInMemoryAndSaysSo) {
  engine::LogCapture log;
  // No data folder is set, so changes are accepted and readable but not durable.
  engine::Engine e;
  engine::SettingsService::install(e);
  engine::SettingsService::of(e).setInt("AdCounter", 1);
  EXPECT_EQ(engine::SettingsService::of(e).getInt("AdCounter"), 1);
  EXPECT_FALSE(engine::SettingsService::of(e).isDurable());
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "in memory"));
}

}  // namespace
