#pragma once
// The loading scene's plain loader: opens the stored target scene as soon as it starts.

#include "engine/core/Component.h"

namespace menus {

class TOLVInGameLoading : public engine::Component {
 public:
  void start() override;
};

}  // namespace menus
