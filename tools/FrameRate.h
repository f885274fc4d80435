#pragma once
// Sets the frame pacing at start: the vertical sync count and the target frame rate.

#include "engine/core/Component.h"

namespace tools {

class FrameRate : public engine::Component {
 public:
  int vSync = 0;             // 0 = off
  int TargetFrameRate = 60;  // frames per second

  void start() override;

  static void reflect(engine::Reflector<FrameRate>& r);
};

}  // namespace tools
