// A product cell shows what the rules allow: the buttons and prices of the currencies the
// product can be bought with now, the count or the owned mark, and the state line.

#include "shop/ProductUI.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace {

// One row: the product's currencies and owned count going in, then what the cell must show for
// them.
struct CellCase {
  const char* name;
  bool consumable, coins, diamonds;
  int owned;
  bool coinButton, diamondButton, ownedMark;
  const char* stat;
};

TEST(ProductUITest, TheCellShowsTheButtonsAndMarksTheRulesAllow) {
  // Owning 10 of a consumable leaves both buttons up, while owning one non-consumable takes them
  // away even though it allows both currencies. The state lines have double spaces because each
  // part brings its own space at either end, as in " Consumeable " followed by " Purchase with ".
  const CellCase cases[] = {
      {"consumable, both currencies", true, true, true, 10, true, true, false,
       " Consumeable  Purchase with  Coins  Diamonds "},
      {"consumable, coins only", true, true, false, 0, true, false, false,
       " Consumeable  Purchase with  Coins "},
      {"non-consumable not owned, diamonds", false, false, true, 0, false, true, false,
       " Non-Consumeable  Purchase with  Diamonds "},
      {"non-consumable owned", false, true, true, 1, false, false, true, " Non-Consumeable "},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row, so the cell starts without anything switched on or off by the row
    // before.
    engine::Engine engine;
    engine::World& w = engine.world();
    auto* cell = w.createObject("Cell").addComponent<shop::ProductUI>();
    // Makes a named child of the cell with a text component on it and returns the component; the
    // world owns both.
    auto text = [&](const char* name) {
      return w.createObject(name, &cell->object().transform()).addComponent<engine::Text>();
    };
    cell->PriceInCoins = text("PriceInCoins");
    cell->PriceInDiamonds = text("PriceInDiamonds");
    cell->Name = text("Name");
    cell->ConsumablePurchasedCount = text("Count");
    cell->Ammount = text("Ammount");
    cell->DebugStat = text("DebugStat");
    cell->CoinPurchaseButton = w.createObject("Coins", &cell->object().transform());
    cell->DiamondPurchaseButton = w.createObject("Diamonds", &cell->object().transform());
    cell->NonConsumableLockedImage = w.createObject("Locked", &cell->object().transform());
    cell->NonConsumablePurchasedImage = w.createObject("Owned", &cell->object().transform());
    // Called once the texts, buttons and images are wired up, since it writes to them.
    cell->show(core::ProductInfo{.ProductName = "Nitrous Pack",
                                 .Consumeable = c.consumable,
                                 .AmmountToAddWhenPurchased = 5,
                                 .PurchasedCount = c.owned,
                                 .PurchaseWithCoins = c.coins,
                                 .PurchaseWithDiamonds = c.diamonds,
                                 .PriceInCoins = 500,
                                 .PriceInDiamonds = 5});
    EXPECT_EQ(cell->Name->text, "Nitrous Pack");
    EXPECT_EQ(cell->Ammount->text, "5");
    EXPECT_EQ(cell->CoinPurchaseButton->activeSelf(), c.coinButton);
    // The price goes with its button, so its object's own active flag must match as well.
    EXPECT_EQ(cell->PriceInCoins->object().activeSelf(), c.coinButton);
    EXPECT_EQ(cell->DiamondPurchaseButton->activeSelf(), c.diamondButton);
    EXPECT_EQ(cell->PriceInDiamonds->object().activeSelf(), c.diamondButton);
    // The price text matters just where it is shown, so it is left unchecked for a currency that
    // is not on offer.
    if (c.coinButton) {
      EXPECT_EQ(cell->PriceInCoins->text, "500");
    }
    if (c.diamondButton) {
      EXPECT_EQ(cell->PriceInDiamonds->text, "5");
    }
    EXPECT_EQ(cell->NonConsumablePurchasedImage->activeSelf(), c.ownedMark);
    // The count depends on the kind of product and not on the number: the second row owns none and
    // must still show "0".
    EXPECT_EQ(cell->ConsumablePurchasedCount->object().activeSelf(), c.consumable);
    if (c.consumable) {
      EXPECT_EQ(cell->ConsumablePurchasedCount->text, std::to_string(c.owned));
    }
    EXPECT_EQ(cell->DebugStat->text, c.stat);
  }
}

}  // namespace
