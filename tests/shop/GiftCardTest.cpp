// Gift cards: the tiers' draws with "No Gift" and "No Gift Left", the tier picked by the level,
// and levels outside the tiers; and a daily product reward for a product already owned.

#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"
#include "shop/DailyReward.h"
#include "shop/RandomCardGiftGenerator.h"

namespace {

namespace keys = core::StoreKeys;

// Moves a service around an empty store into the engine and returns a reference to the store held
// there, so the engine must outlive every use of the result.
engine::SettingsStore& installStore(engine::Engine& e) {
  return e.addSystem(std::make_unique<engine::SettingsService>(engine::SettingsStore())).store();
}

// The ids equal the positions in the list, 0 and 1, so 7 and 9 in the tests below match no
// product.
std::vector<core::ProductInfo> twoDoublers() {
  return {core::ProductInfo{.ProductId = 0, .ProductName = "Coin Doubler"},
          core::ProductInfo{.ProductId = 1, .ProductName = "No Banner"}};
}

struct TierCase {
  const char* name;
  shop::RandomCardTier tier;
  // When set, both products have a stored count of 1 before the draw.
  bool ownBoth;
  const char* message;  // exact, or the start of it
  bool error;           // an error line is expected
};

TEST(GiftCardTest, TiersDrawWhatTheirSwitchesAllowAndSayWhenNothingIsLeft) {
  // A switch that a row leaves out keeps the tier's own default, and the rows count on that being
  // on: "products owned, coins on" never sets GiveCoins and still expects 25 coins.
  const TierCase cases[] = {
      {"all switches off",
       {.ProductIds = {0}, .Coins = {5}, .GiveProduct = false, .GiveCoins = false, .GiveDiamonds = false},
       false,
       "No Gift",
       false},
      {"only products, all owned",
       {.ProductIds = {0, 1}, .GiveProduct = true, .GiveCoins = false, .GiveDiamonds = false},
       true,
       "No Gift Left",
       false},
      {"products owned, coins on",
       {.ProductIds = {0, 1}, .Coins = {25}, .GiveDiamonds = false},
       true,
       "Congratulations You Have Recieved 25 Coins",
       false},
      {"only products, one free",
       {.ProductIds = {0, 1}, .GiveCoins = false, .GiveDiamonds = false},
       false,
       "Congratulations You Have Recieved ",
       false},
      {"products without ids", {.GiveCoins = false, .GiveDiamonds = false}, false, "No Gift", true},
      {"a product id past the list",
       {.ProductIds = {7}, .GiveCoins = false, .GiveDiamonds = false},
       false,
       "No Gift",
       true},
      {"only diamonds",
       {.Diamonds = {3}, .GiveProduct = false, .GiveCoins = false},
       false,
       "Congratulations You Have Recieved 3 Diamonds",
       false},
  };
  for (const TierCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Store, random source and log are new for each row, so neither owned products nor errors
    // carry over to the next one.
    engine::SettingsStore store;
    engine::Random random(7);
    engine::LogCapture log;
    std::vector<core::ProductInfo> products = twoDoublers();
    if (c.ownBoth) {
      store.setInt(keys::product(0), 1);
      store.setInt(keys::product(1), 1);
    }
    const std::string message = c.tier.GiveRandomGift(store, random, products);
    // Finding the text at position 0 makes this a prefix check. The row with two unowned products
    // needs it, because the draw may name either of them.
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    // Compared in both directions: a row that expects no error also fails when one is logged.
    EXPECT_EQ(log.count(engine::LogLevel::Error) > 0, c.error);
  }
  // With one of two owned, the only-products tier gives the other one.
  engine::SettingsStore store;
  engine::Random random(3);
  std::vector<core::ProductInfo> products = twoDoublers();
  store.setInt(keys::product(0), 1);
  // Product 0 is owned, and coins and diamonds are off, which leaves product 1 as the one possible
  // gift whatever the seed.
  const shop::RandomCardTier onlyProducts{.ProductIds = {0, 1}, .GiveCoins = false, .GiveDiamonds = false};
  EXPECT_EQ(onlyProducts.GiveRandomGift(store, random, products),
            "Congratulations You Have Recieved No Banner");
  // The gift is also booked: the count of product 1 goes from unset to 1.
  EXPECT_EQ(store.getInt(keys::product(1)), 1);
}

// A panel with four coin tiers, 0 to 3, that pay 10, 20, 30 and 40. Each amount belongs to one
// tier, so the message alone tells which tier was drawn.
class GiftPanelTest : public ::testing::Test {
 protected:
  GiftPanelTest() {
    panel = engine.world().createObject("Cards").addComponent<shop::RandomCardGiftGenerator>();
    for (int t = 0; t < 4; ++t)
      panel->Tiers.push_back(
          {.Coins = {10 * (t + 1)}, .TierId = t, .GiveProduct = false, .GiveDiamonds = false});
    engine.frame(0.1f);
  }
  engine::Engine engine;
  // Must stay declared after the engine: members are initialised in order of declaration, and this
  // one installs its service into the engine.
  engine::SettingsStore& store{installStore(engine)};
  shop::RandomCardGiftGenerator* panel = nullptr;
};

TEST_F(GiftPanelTest, TheLevelPicksTheTierAndLevelsOutsideTheTiersGiveNoGift) {
  // Level 3 of 10 is three tenths of the way. Over four tiers that is 3 * 4 / 10 = 1.2, inside
  // tier 1, which pays 10 * (1 + 1) = 20.
  store.setInt(keys::SelectedLevel, 3);
  store.setInt(keys::TotalLevels, 10);
  EXPECT_EQ(panel->GiveRandomGiftWithSelectedLevel(), "Congratulations You Have Recieved 20 Coins")
      << "tier 1";
  EXPECT_EQ(store.getInt(keys::TotalCoins), 20);

  // A total of zero, a level equal to the total, one beyond it and a negative one. Level 10 of 10
  // is already outside, since 10 * 4 / 10 = 4 and the last tier is 3.
  const struct { int level, total; } outside[] = {{0, 0}, {10, 10}, {12, 10}, {-1, 10}};
  for (const auto& c : outside) {
    // Captured anew for each row, so the error has to come from this row's call.
    engine::LogCapture log;
    store.setInt(keys::SelectedLevel, c.level);
    store.setInt(keys::TotalLevels, c.total);
    EXPECT_EQ(panel->GiveRandomGiftWithSelectedLevel(), "No Gift") << c.level << " of " << c.total;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "lands on no tier"));
  }
  engine::LogCapture log;
  // With tiers 0 to 3, 4 is the first index past the end.
  EXPECT_EQ(panel->GiveRandomGiftFromTier(4), "No Gift");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "tier 4 is not one of the 4 tiers"));
  // Still the 20 from the one valid draw: none of the refused ones paid coins.
  EXPECT_EQ(store.getInt(keys::TotalCoins), 20);
}

// Unlike a gift tier, which passes over owned products, the daily reward adds to the stored count,
// here from 1 to 2.
TEST(DailyRewardGiftTest, AProductRewardCountsAgainForAnOwnedNonConsumable) {
  engine::SettingsStore store;
  std::vector<core::ProductInfo> products = twoDoublers();
  store.setInt(keys::product(1), 1);
  const shop::DailyReward day{.ProductIdToGive = 1, .Reward = shop::RewardType::Product};
  EXPECT_EQ(day.GiveReward(store, products), "Congratulations You Have Recieved No Banner");
  EXPECT_EQ(store.getInt(keys::product(1)), 2);

  engine::LogCapture log;
  const shop::DailyReward missing{.ProductIdToGive = 9, .Reward = shop::RewardType::Product};
  // An id that matches no product gives an empty message along with the error, not the "No Gift"
  // of the tiers.
  EXPECT_EQ(missing.GiveReward(store, products), "");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no product with id 9"));
}

}  // namespace
