#pragma once
// The store screen's back button: back, through the loading scene, to where the store was
// opened from ("StoreBackScene").

#include "engine/core/Component.h"

namespace menus {

class StoreSceneHandler : public engine::Component {
 public:
  void StoreBackPressed();

  static void reflect(engine::Reflector<StoreSceneHandler>& r);
};

}  // namespace menus
