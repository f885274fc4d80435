#pragma once
// One tier of gift cards: the coin amounts, diamond amounts and product ids a card of this
// tier can give, each kind with its switch.

#include <string>
#include <vector>

#include "core/ProductInfo.h"

namespace engine {
class Random;
class SettingsStore;
}  // namespace engine

namespace shop {

struct RandomCardTier {
  std::vector<int> ProductIds, Diamonds, Coins;
  int TierId = 0;  // for the authors; not used by the draw
  bool GiveProduct = true, GiveCoins = true, GiveDiamonds = true;

  // Draws one gift and pays it: "No Gift" when every switch is off, "No Gift Left" when only
  // products may be given and none can be any more. A switched-on kind with an empty list is
  // not drawn (logged), and a tier with nothing left to draw gives "No Gift".
  std::string GiveRandomGift(engine::SettingsStore& store, engine::Random& random,
                             std::vector<core::ProductInfo>& products) const;
};

}  // namespace shop
