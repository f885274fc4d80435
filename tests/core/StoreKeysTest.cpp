/*
 * Pins the text of the settings keys and checks how a store with nothing saved reads through them.
 * The keys built at run time are compared with literal strings, while the theme and fixed keys are
 * put in sets to find duplicates. The last test opens a store on a new temporary folder and reads
 * defaults from it.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/StoreKeys.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

// The built keys are the saved games' format: they must not drift.
TEST(StoreKeysTest, RunTimeKeysAreSpelledAsSaved) {
  EXPECT_EQ(core::StoreKeys::product(3), "Product3");
  EXPECT_EQ(core::StoreKeys::itemUnlock("BikeLock", 12), "BikeLock12");
  EXPECT_EQ(core::StoreKeys::bikePurchased(2), "isBIKE2Purchased");
  EXPECT_EQ(core::StoreKeys::themeChannel("SecondaryTextColor", 'A'), "SecondaryTextColorA");
  EXPECT_EQ(core::StoreKeys::sceneVisited("MainMenu"), "MainMenu");
  EXPECT_EQ(core::StoreKeys::ratingEvent("AnyCoinPurchase"), "AnyCoinPurchase");
  EXPECT_EQ(core::StoreKeys::informationVersion("2.5"), "InformationVersion2.5");
  EXPECT_EQ(core::StoreKeys::skipCount("GameFail"), "GameFailSkipCount");

  // A set drops duplicates, so a size of 16 means 16 different color and channel names.
  std::set<std::string> theme;
  for (const auto color : core::StoreKeys::ThemeColors) {
    for (const char channel : core::StoreKeys::ThemeChannels) {
      theme.insert(core::StoreKeys::themeChannel(color, channel));
    }
  }
  EXPECT_EQ(theme.size(), 16u);
}

// Two equal keys would make two settings overwrite each other; the set would then be smaller than
// the array.
TEST(StoreKeysTest, FixedKeysAreDistinct) {
  const std::set<std::string_view> keys(std::begin(core::StoreKeys::AllFixed),
                                        std::end(core::StoreKeys::AllFixed));
  EXPECT_EQ(keys.size(), std::size(core::StoreKeys::AllFixed));
}

TEST(StoreKeysTest, FreshInstallReadsAsAFirstRun) {
  testing_support::TempFolder data;
  const engine::SettingsStore store(data.path());
  EXPECT_EQ(store.getInt(core::StoreKeys::TotalCoins), 0);
  EXPECT_EQ(store.getInt(core::StoreKeys::TotalDiamonds), 0);
  EXPECT_EQ(store.getInt(core::StoreKeys::SoundOn), 0);  // absent: sound on
  EXPECT_EQ(store.getInt(core::StoreKeys::SelectedVehicleNum), 0);
  EXPECT_EQ(store.getInt(core::StoreKeys::SelectedEnvNum), 0);
  EXPECT_EQ(store.getInt(core::StoreKeys::SelectedOptionNum), 0);
  EXPECT_EQ(store.getString(core::StoreKeys::UserName), "");
  // Checked after the reads above, so it also shows that reading an absent key does not create it.
  for (const auto key : core::StoreKeys::AllFixed) EXPECT_FALSE(store.hasKey(key)) << key;
}

}  // namespace
