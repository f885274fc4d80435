#pragma once
// One product sold on the product screen for coins or diamonds and given by daily rewards and
// gift cards. The list lives in the packed gameplay settings; a product's id is its index in
// that list. How many units the player owns lives in the settings store under
// StoreKeys::product(id), and PurchasedCount is refreshed from there before every use.

#include <string>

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
};

}  // namespace core
