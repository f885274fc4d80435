#pragma once
// The coin and diamond balances, read from the store every frame, in whichever of the two
// texts are set; a purchase or a gift shows at once.

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace shop {

class CoinsDiamondsDisplayCount : public engine::Component {
 public:
  engine::Ref<engine::Text> CoinsCountDisplay, DiamondsCountDisplay;

  void update() override;

  static void reflect(engine::Reflector<CoinsDiamondsDisplayCount>& r);
};

}  // namespace shop
