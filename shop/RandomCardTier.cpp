/*
 * Draws one gift from a tier and stores it. The kinds that are switched on are first cut down to
 * those with something to give, so that the draw loop has a result to reach; then a kind is drawn
 * until one can pay. Products go through their own purchase record, coins and diamonds straight to
 * the store's totals. Each way out returns the message for the player and logs it.
 */
#include "shop/RandomCardTier.h"

#include <algorithm>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"

namespace shop {
namespace {

// The id is the position in the list; an id outside it gives null.
const core::ProductInfo* findProduct(const std::vector<core::ProductInfo>& products, int id) {
  return id >= 0 && id < static_cast<int>(products.size()) ? &products[static_cast<std::size_t>(id)]
                                                           : nullptr;
}

// Logs and returns in one step, so each exit can be a single statement.
std::string said(std::string message) {
  engine::Log::info(message);
  return message;
}

}  // namespace

std::string RandomCardTier::GiveRandomGift(engine::SettingsStore& store, engine::Random& random,
                                           std::vector<core::ProductInfo>& products) const {
  if (!GiveProduct && !GiveCoins && !GiveDiamonds) return said("No Gift");
  // A kind switched on with nothing to give would be drawn for ever: it is left out instead.
  std::vector<int> ids;
  // Repeated ids are kept and weigh the draw: with 3, 3 and 5 listed, product 3 comes up in two of
  // three product draws.
  for (const int id : ProductIds) {
    if (findProduct(products, id) != nullptr) {
      ids.push_back(id);
    } else {
      engine::Log::error("Gift card tier {}: no product with id {}; left out", TierId, id);
    }
  }
  const bool giveProducts = GiveProduct && !ids.empty();
  const bool coins = GiveCoins && !Coins.empty();
  const bool diamonds = GiveDiamonds && !Diamonds.empty();
  if (GiveProduct && ids.empty())
    engine::Log::error("Gift card tier {}: gives products but names none", TierId);
  if ((GiveCoins && Coins.empty()) || (GiveDiamonds && Diamonds.empty()))
    engine::Log::error("Gift card tier {}: a kind switched on has no amounts", TierId);
  // From here on at least one kind has something to give, which the endless loop below needs.
  if (!giveProducts && !coins && !diamonds) return said("No Gift");

  // Done before the buyable() tests, so that they judge by the stored counts.
  for (const int id : ids) products[static_cast<std::size_t>(id)].RefreshPurchasedCount(store);
  auto canGiveAny = [&] {
    return std::any_of(ids.begin(), ids.end(),
                       [&](int id) { return products[static_cast<std::size_t>(id)].buyable(); });
  };
  // "No Gift Left" is for a tier of products only: with coins or diamonds on, there is still
  // something to draw.
  if (giveProducts && !coins && !diamonds && !canGiveAny()) return said("No Gift Left");
  // The test above leaves at least one id after this removal, so the draw below has a range to
  // pick from. With coins or diamonds on, the list stays whole and a draw that hits an owned
  // product is repeated.
  if (!coins && !diamonds) {
    // Only products: draw among those that can still be given, so the draw always ends.
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](int id) { return !products[static_cast<std::size_t>(id)].buyable(); }),
              ids.end());
  }
  for (;;) {
    // Gives 0, 1 or 2, as the upper bound is left out. A kind that is off falls through and is
    // drawn again: with only coins and diamonds on, 0 is passed over and the two share the gifts
    // evenly.
    const int kind = random.range(0, 3);
    if (kind == 0 && giveProducts) {
      core::ProductInfo& p = products[static_cast<std::size_t>(
          ids[static_cast<std::size_t>(random.range(0, static_cast<int>(ids.size())))])];
      p.RefreshPurchasedCount(store);
      // Tested again for the product drawn, since the list may still hold owned ones.
      if (p.CanPurchase()) {
        p.UpdatePurchase(store);
        return said("Congratulations You Have Recieved " + p.ProductName);
      }
      // Owned already: draw again, a coin or diamond gift will come.
    } else if (kind == 1 && coins) {
      // The amount is picked by its position, so an amount listed twice comes up twice as often.
      const int c = Coins[static_cast<std::size_t>(random.range(0, static_cast<int>(Coins.size())))];
      store.addInt(core::StoreKeys::TotalCoins, c);
      return said("Congratulations You Have Recieved " + std::to_string(c) + " Coins");
    } else if (kind == 2 && diamonds) {
      const int d = Diamonds[static_cast<std::size_t>(random.range(0, static_cast<int>(Diamonds.size())))];
      store.addInt(core::StoreKeys::TotalDiamonds, d);
      return said("Congratulations You Have Recieved " + std::to_string(d) + " Diamonds");
    }
  }
}

}  // namespace shop
