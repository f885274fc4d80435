#pragma once
// The main menu's coin line: the low-coins object when the balance is 0 or less, else the
// coins object; decided each time it is shown.

#include "engine/core/Component.h"

namespace shop {

class CoinMMController : public engine::Component {
 public:
  engine::ObjectRef CoinsText, LowCoinsText;

  void onEnable() override;

  static void reflect(engine::Reflector<CoinMMController>& r);
};

}  // namespace shop
