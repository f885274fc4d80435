#pragma once
// The splash alternative of the start scene: the logo fades in over a second, and the main
// menu opens after 2 s, or at once while the pointer is held; holding the back key quits.
// The screen never sleeps while it shows.

#include "engine/core/Component.h"

namespace menus {

class SpalshScreen : public engine::Component {
 public:
  static constexpr float kMenuDelay = 2.0f;  // seconds
  static constexpr float kLogoFade = 1.0f;   // seconds

  engine::ObjectRef logo;

  void start() override;
  void update() override;
  void loadMenuLevel();

  static void reflect(engine::Reflector<SpalshScreen>& r);
};

}  // namespace menus
