#pragma once
// One cell of the product screen: the product's name, the units per purchase, the count owned
// (consumables) or the owned mark (non-consumables), and the coin and diamond buttons with
// their prices, shown only while the product can be bought with that currency.

#include "core/ProductInfo.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace shop {

class ProductUI : public engine::Component {
 public:
  engine::Ref<engine::Text> PriceInCoins, PriceInDiamonds, Name, ConsumablePurchasedCount, Ammount, DebugStat;
  engine::ObjectRef NonConsumableLockedImage, NonConsumablePurchasedImage;
  engine::Ref<engine::Image> Icon;
  engine::ObjectRef CoinPurchaseButton, DiamondPurchaseButton;

  // Shows the product as it stands now (RefreshUI of the product record).
  void show(const core::ProductInfo& product);
  // Bound in scene data on the original screens; the purchase itself goes through the handler.
  void PurchasedWithCoins() {}
  void PurchasedWithDiamonds() {}

  static void reflect(engine::Reflector<ProductUI>& r);
};

}  // namespace shop
