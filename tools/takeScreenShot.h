#pragma once
// Store pictures in the phone's portrait size: on G the window becomes 640 × 1136 (not full
// screen) and the screen is saved as "ScreenShot-<width>X<height>-<n>.png", n counting up
// under "number". The size in the name is the one the game saw when G went down: the window
// takes its new size only after that frame.

#include <string>

#include "engine/core/Component.h"

namespace tools {

class takeScreenShot : public engine::Component {
 public:
  static constexpr int kPortraitWidth = 640;  // pixels
  static constexpr int kPortraitHeight = 1136;

  std::string resolution;  // "<width>X<height>" of the last picture

  void update() override;

  static void reflect(engine::Reflector<takeScreenShot>& r);
};

}  // namespace tools
