#pragma once
// The product screen's back button: back, through the loading scene, to where the product
// screen was opened from ("ProductBackScene").

#include "engine/core/Component.h"

namespace menus {

class ProductSceneHandler : public engine::Component {
 public:
  void StoreBackPressed();

  static void reflect(engine::Reflector<ProductSceneHandler>& r);
};

}  // namespace menus
