/*
 * Fills one product cell from a product record. A single method sets texts, marks and buttons from
 * the record's current state, so it can be called again after a purchase to bring the cell up to
 * date. It keeps nothing of the record, and small helpers skip the parts that a cell does not
 * have.
 */
#include "shop/ProductUI.h"

#include <string>

#include "engine/core/Object.h"

namespace shop {
namespace {

// Like the two helpers below, does nothing for an unset reference, so a cell template may leave
// parts out.
void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}
void showObject(const engine::ObjectRef& object, bool shown) {
  if (object) object->setActive(shown);
}
void showText(const engine::Ref<engine::Text>& text, bool shown) {
  if (text) text->object().setActive(shown);
}

}  // namespace

void ProductUI::reflect(engine::Reflector<ProductUI>& r) {
  r.field("PriceInCoins", &ProductUI::PriceInCoins)
      .field("PriceInDiamonds", &ProductUI::PriceInDiamonds)
      .field("Name", &ProductUI::Name)
      .field("ConsumablePurchasedCount", &ProductUI::ConsumablePurchasedCount)
      .field("Ammount", &ProductUI::Ammount)
      .field("DebugStat", &ProductUI::DebugStat)
      .field("NonConsumableLockedImage", &ProductUI::NonConsumableLockedImage)
      .field("NonConsumablePurchasedImage", &ProductUI::NonConsumablePurchasedImage)
      .field("Icon", &ProductUI::Icon)
      .field("CoinPurchaseButton", &ProductUI::CoinPurchaseButton)
      .field("DiamondPurchaseButton", &ProductUI::DiamondPurchaseButton)
      .operation("PurchasedWithCoins", &ProductUI::PurchasedWithCoins)
      .operation("PurchasedWithDiamonds", &ProductUI::PurchasedWithDiamonds);
}

void ProductUI::show(const core::ProductInfo& p) {
  // Asked once, so that buttons, prices and debug text all follow the same answer.
  const bool buyable = p.buyable();
  setText(Name, p.ProductName);
  setText(Ammount, std::to_string(p.AmmountToAddWhenPurchased));
  // A consumable can be owned many times and shows a number; the images for locked and owned mean
  // nothing for it and are hidden.
  if (p.Consumeable) {
    setText(ConsumablePurchasedCount, std::to_string(p.PurchasedCount));
    showObject(NonConsumableLockedImage, false);
    showObject(NonConsumablePurchasedImage, false);
  } else {
    showText(ConsumablePurchasedCount, false);
    if (p.PurchasedCount != 0) {
      showObject(NonConsumableLockedImage, false);
      showObject(NonConsumablePurchasedImage, true);
    } else {
      showObject(NonConsumablePurchasedImage, false);
    }
  }
  // When the product cannot be bought, both values are false and both buttons vanish together with
  // their prices, whatever currencies it lists.
  const bool coins = buyable && p.PurchaseWithCoins;
  const bool diamonds = buyable && p.PurchaseWithDiamonds;
  showObject(CoinPurchaseButton, coins);
  showText(PriceInCoins, coins);
  // Written only while shown; a hidden price keeps its old text.
  if (coins) setText(PriceInCoins, std::to_string(p.PriceInCoins));
  showObject(DiamondPurchaseButton, diamonds);
  showText(PriceInDiamonds, diamonds);
  if (diamonds) setText(PriceInDiamonds, std::to_string(p.PriceInDiamonds));

  // Each part brings its own blanks, so they double where parts meet: a consumable sold for coins
  // reads " Consumeable  Purchase with  Coins ".
  std::string stat = p.Consumeable ? " Consumeable " : " Non-Consumeable ";
  if (buyable && (p.PurchaseWithCoins || p.PurchaseWithDiamonds)) stat += " Purchase with ";
  if (coins) stat += " Coins ";
  if (diamonds) stat += " Diamonds ";
  setText(DebugStat, stat);
}

}  // namespace shop
