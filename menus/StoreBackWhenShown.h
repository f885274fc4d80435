#pragma once
// The store screen's way out behind the power-up panel: the panel's back button shows it (as
// the panel to return to), and once shown it takes the player back from the store screen, as
// the screen's own back operation does. So the store has one back button.

#include "engine/core/Component.h"

namespace menus {

class StoreBackWhenShown : public engine::Component {
 public:
  void onEnable() override;

  static void reflect(engine::Reflector<StoreBackWhenShown>& r);
};

}  // namespace menus
