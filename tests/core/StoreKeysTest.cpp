#include <gtest/gtest.h>

#include <set>

#include "core/StoreKeys.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

// The built keys are the saved games' format: they must not drift.
TEST(StoreKeysTest, RunTimeKeysAreSpelledAsSaved) {
  EXPECT_EQ(StoreKeys::product(3), "Product3");
  EXPECT_EQ(StoreKeys::itemUnlock("BikeLock", 12), "BikeLock12");
  EXPECT_EQ(StoreKeys::bikePurchased(2), "isBIKE2Purchased");
  EXPECT_EQ(StoreKeys::themeChannel("SecondaryTextColor", 'A'), "SecondaryTextColorA");
  EXPECT_EQ(StoreKeys::sceneVisited("MainMenu"), "MainMenu");
  EXPECT_EQ(StoreKeys::ratingEvent("AnyCoinPurchase"), "AnyCoinPurchase");
  EXPECT_EQ(StoreKeys::informationVersion("2.5"), "InformationVersion2.5");
  EXPECT_EQ(StoreKeys::skipCount("GameFail"), "GameFailSkipCount");

  std::set<std::string> theme;
  for (const auto color : StoreKeys::ThemeColors) {
    for (const char channel : StoreKeys::ThemeChannels) {
      theme.insert(StoreKeys::themeChannel(color, channel));
    }
  }
  EXPECT_EQ(theme.size(), 16u);
}

TEST(StoreKeysTest, FixedKeysAreDistinct) {
  const std::set<std::string_view> keys(std::begin(StoreKeys::AllFixed),
                                        std::end(StoreKeys::AllFixed));
  EXPECT_EQ(keys.size(), std::size(StoreKeys::AllFixed));
}

TEST(StoreKeysTest, FreshInstallReadsAsAFirstRun) {
  testing_support::TempFolder data;
  const engine::SettingsStore store(data.path());
  EXPECT_EQ(store.getInt(StoreKeys::TotalCoins), 0);
  EXPECT_EQ(store.getInt(StoreKeys::TotalDiamonds), 0);
  EXPECT_EQ(store.getInt(StoreKeys::SoundOn), 0);  // absent: sound on
  EXPECT_EQ(store.getInt(StoreKeys::SelectedVehicleNum), 0);
  EXPECT_EQ(store.getInt(StoreKeys::SelectedEnvNum), 0);
  EXPECT_EQ(store.getInt(StoreKeys::SelectedOptionNum), 0);
  EXPECT_EQ(store.getString(StoreKeys::UserName), "");
  for (const auto key : StoreKeys::AllFixed) EXPECT_FALSE(store.hasKey(key)) << key;
}

}  // namespace
