#pragma once
// One product sold on the product screen for coins or diamonds and given by daily rewards and
// gift cards. The list lives in the packed gameplay settings; a product's id is its index in
// that list. How many units the player owns lives in the settings store under
// StoreKeys::product(id), and PurchasedCount is refreshed from there before every use.

#include <string>
#include <string_view>

namespace engine {
class SettingsStore;
}

namespace core {

struct ProductInfo {
  int ProductId = 0;                  // index in the product list
  std::string ProductName;            // display name
  bool Consumeable = false;           // true: bought again and again; false: once
  int AmmountToAddWhenPurchased = 1;  // units added per purchase
  int PurchasedCount = 0;             // units owned, as last read from the store
  bool PurchaseWithCoins = false;
  bool PurchaseWithDiamonds = false;
  int PriceInCoins = 0;     // coins
  int PriceInDiamonds = 0;  // diamonds

  // PurchasedCount = the integer under "Product" followed by ProductId.
  void RefreshPurchasedCount(const engine::SettingsStore& store);
  // False, with "Non-Consumable Already Purchased, Cannot Purchase More", for a non-consumable
  // already owned.
  bool CanPurchase() const;
  // Adds AmmountToAddWhenPurchased to the stored count (a gift or reward: nothing is paid).
  void UpdatePurchase(engine::SettingsStore& store);
  // Buys one lot for coins ("TotalCoins") or diamonds ("TotalDiamonds") when the currency is
  // allowed, the balance covers the price and the product can still be bought. The price is
  // taken and the lot counted in one change of the store, so a purchase is never half done.
  // Refusals change nothing and log "Out 1" (currency not allowed), "Out 2" (balance too
  // low) or "Out 3" (already owned).
  bool TryPurchaseWithCoins(engine::SettingsStore& store);
  bool TryPurchaseWithDiamonds(engine::SettingsStore& store);
  // Consumable, or not owned yet.
  bool buyable() const { return Consumeable || PurchasedCount == 0; }

 private:
  bool tryPurchase(engine::SettingsStore& store, bool allowed, int price, std::string_view balanceKey,
                   std::string_view balanceName);
};

}  // namespace core
