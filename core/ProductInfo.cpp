/*
 * Reads and changes how many units of a product the player owns, and carries out purchases against
 * a balance in the settings store. Both public purchase methods supply their currency's switch,
 * price and balance key to tryPurchase, which makes the checks and the single store change.
 * PurchasedCount is a copy of the stored number, so it must be refreshed before CanPurchase can be
 * relied on.
 */
#include "core/ProductInfo.h"

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace core {

void ProductInfo::RefreshPurchasedCount(const engine::SettingsStore& store) {
  PurchasedCount = store.getInt(StoreKeys::product(ProductId));
}

bool ProductInfo::CanPurchase() const {
  if (!Consumeable && PurchasedCount != 0) {
    engine::Log::info("Non-Consumable Already Purchased, Cannot Purchase More");
    return false;
  }
  return true;
}

// CanPurchase is not consulted, so a gift raises the count even of a non-consumable already owned.
void ProductInfo::UpdatePurchase(engine::SettingsStore& store) {
  const std::string key = StoreKeys::product(ProductId);
  PurchasedCount = store.addInt(key, AmmountToAddWhenPurchased).value;
  engine::Log::info("Updating Product {} {}", key, PurchasedCount);
}

bool ProductInfo::tryPurchase(engine::SettingsStore& store, bool allowed, int price,
                              std::string_view balanceKey, std::string_view balanceName) {
  const int balance = store.getInt(balanceKey);
  engine::Log::info("Trying To Purchase {} Price  {} {} {}", ProductId, price, balanceName, balance);
  if (!allowed) {
    engine::Log::info("Out 1");
    return false;
  }
  // The balance is tested before ownership, so an owned product the player cannot afford logs "Out
  // 2", not "Out 3".
  if (balance < price) {
    engine::Log::info("Out 2");
    return false;
  }
  if (!CanPurchase()) {
    engine::Log::info("Out 3");
    return false;
  }
  // A negative price passes the balance test, as 0 < -5 is false, so it needs its own refusal
  // before the store is touched.
  if (price < 0) {
    engine::Log::error("Product {} has a negative price ({}); not sold", ProductId, price);
    return false;
  }
  const std::string key = StoreKeys::product(ProductId);
  const engine::PurchaseChange bought = store.purchase(balanceKey, price, key, AmmountToAddWhenPurchased);
  // Taken from the store's answer even when the purchase was not applied, which keeps the copy in
  // step.
  PurchasedCount = bought.count;
  if (!bought.applied) {
    engine::Log::info("Out 2");
    return false;
  }
  engine::Log::info("Updating Product {} {}", key, PurchasedCount);
  return true;
}

bool ProductInfo::TryPurchaseWithCoins(engine::SettingsStore& store) {
  return tryPurchase(store, PurchaseWithCoins, PriceInCoins, StoreKeys::TotalCoins, "Total Coins");
}

bool ProductInfo::TryPurchaseWithDiamonds(engine::SettingsStore& store) {
  return tryPurchase(store, PurchaseWithDiamonds, PriceInDiamonds, StoreKeys::TotalDiamonds,
                     "Total Diamonds");
}

}  // namespace core
