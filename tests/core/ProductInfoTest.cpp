// Buying products for coins and diamonds: the consumable and non-consumable rules, each
// currency and its refusals, a price equal to the balance, and gifts that count without pay.

#include "core/ProductInfo.h"

#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

using core::ProductInfo;
namespace keys = core::StoreKeys;

// Builds the one product the tests sell: lots of 5 at 100 coins or 4 diamonds. Both prices are
// filled in even when a currency is switched off, so a "not allowed" refusal rests on the flag and
// not on a missing price.
ProductInfo product(bool consumable, bool coins, bool diamonds) {
  return ProductInfo{.ProductId = 2,
                     .ProductName = "Nitrous Pack",
                     .Consumeable = consumable,
                     .AmmountToAddWhenPurchased = 5,
                     .PurchaseWithCoins = coins,
                     .PurchaseWithDiamonds = diamonds,
                     .PriceInCoins = 100,
                     .PriceInDiamonds = 4};
}

// One purchase attempt. The balance and the owned count are put in the store before the try, and
// the remaining fields say what must come out of it.
struct BuyCase {
  const char* name;
  bool consumable, coins, diamonds;
  bool withDiamonds;  // which try
  int balance;        // of the currency tried
  int ownedBefore;
  bool bought;
  const char* logged;  // the refusal's line, when refused
};

TEST(ProductInfoTest, PurchasesFollowTheCurrencyBalanceAndOwnershipRules) {
  const BuyCase cases[] = {
      {"coins", true, true, false, false, 250, 0, true, nullptr},
      {"coins at exactly the price", true, true, false, false, 100, 0, true, nullptr},
      {"diamonds at exactly the price", true, false, true, true, 4, 0, true, nullptr},
      {"both allowed, coins tried", false, true, true, false, 100, 0, true, nullptr},
      {"both allowed, diamonds tried", false, true, true, true, 4, 0, true, nullptr},
      {"coins not allowed", true, false, true, false, 1000, 0, false, "Out 1"},
      {"diamonds not allowed", true, true, false, true, 1000, 0, false, "Out 1"},
      {"one coin short", true, true, false, false, 99, 0, false, "Out 2"},
      {"one diamond short", true, false, true, true, 3, 0, false, "Out 2"},
      {"non-consumable owned", false, true, true, false, 1000, 1, false, "Out 3"},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SettingsStore store;
    engine::LogCapture log;
    const std::string_view balanceKey = c.withDiamonds ? keys::TotalDiamonds : keys::TotalCoins;
    const std::string_view otherKey = c.withDiamonds ? keys::TotalCoins : keys::TotalDiamonds;
    store.setInt(balanceKey, c.balance);
    // The currency not being tried starts at 50, so a purchase that charged the wrong one would
    // show: 4 diamonds taken from it would leave 46.
    store.setInt(otherKey, 50);
    store.setInt(keys::product(2), c.ownedBefore);
    ProductInfo p = product(c.consumable, c.coins, c.diamonds);
    // The owned count is kept in the store under the product's key, so the new object takes it
    // from there before the try.
    p.RefreshPurchasedCount(store);
    const bool bought = c.withDiamonds ? p.TryPurchaseWithDiamonds(store) : p.TryPurchaseWithCoins(store);
    EXPECT_EQ(bought, c.bought);
    const int price = c.withDiamonds ? 4 : 100;
    // A bought row pays the price once: 250 coins become 150, and a balance of exactly 100 becomes
    // 0. A refused row, such as 99 coins against 100, pays nothing.
    EXPECT_EQ(store.getInt(balanceKey), c.bought ? c.balance - price : c.balance);
    EXPECT_EQ(store.getInt(otherKey), 50) << "the other currency is never touched";
    // One purchase adds the whole lot of 5, not 1.
    EXPECT_EQ(store.getInt(keys::product(2)), c.bought ? c.ownedBefore + 5 : c.ownedBefore);
    EXPECT_EQ(p.PurchasedCount, store.getInt(keys::product(2)));
    if (c.logged) {
      EXPECT_TRUE(log.contains(engine::LogLevel::Log, c.logged));
    }
    // Just the last row gets here. An owned non-consumable must log this line as well as its "Out
    // 3".
    if (!c.consumable && c.ownedBefore != 0) {
      EXPECT_TRUE(
          log.contains(engine::LogLevel::Log, "Non-Consumable Already Purchased, Cannot Purchase More"));
    }
  }
}

TEST(ProductInfoTest, AConsumableCountsEveryLotAndANonConsumableSellsOnce) {
  engine::SettingsStore store;
  store.setInt(keys::TotalCoins, 1000);
  ProductInfo pack = product(true, true, false);
  EXPECT_TRUE(pack.TryPurchaseWithCoins(store));
  EXPECT_TRUE(pack.TryPurchaseWithCoins(store));
  EXPECT_EQ(pack.PurchasedCount, 10);
  EXPECT_EQ(store.getInt(keys::product(2)), 10);

  // A second product with its own id, and so its own count under its own key, but paid from the
  // same coins.
  ProductInfo doubler = product(false, true, false);
  doubler.ProductId = 3;
  EXPECT_TRUE(doubler.TryPurchaseWithCoins(store));
  EXPECT_FALSE(doubler.TryPurchaseWithCoins(store));
  // Three purchases went through, two packs and one doubler, so 1000 - 3 * 100 = 700. The refused
  // fourth cost nothing.
  EXPECT_EQ(store.getInt(keys::TotalCoins), 700);
  EXPECT_FALSE(doubler.buyable());
  // A gift counts without any payment, even for an owned non-consumable (a daily reward).
  doubler.UpdatePurchase(store);
  // 5 from the purchase and 5 from the gift.
  EXPECT_EQ(store.getInt(keys::product(3)), 10);
  EXPECT_EQ(store.getInt(keys::TotalCoins), 700);
}

}  // namespace
