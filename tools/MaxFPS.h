#pragma once
// Caps the frame rate when enabled, then switches itself off (enable it again to apply anew).

#include "engine/core/Component.h"

namespace tools {

class MaxFPS : public engine::Component {
 public:
  int maxFPS = 60;  // frames per second

  void onEnable() override;

  static void reflect(engine::Reflector<MaxFPS>& r);
};

}  // namespace tools
