#pragma once
// The black-out overlay's fade: each time the overlay is shown it starts fully black and fades
// out over fadeSeconds of game time, then sends "HideBO" to its own object (BlackOutHandler),
// so a change of view reads as a quick blink. Without the engine's tweens it still hides after
// fadeSeconds rather than stay black over the ride.

#include "engine/core/Component.h"
#include "engine/tween/TweenOptions.h"

namespace cockpit {

class BlackOutFade : public engine::Component {
 public:
  float fadeSeconds = 0.35f;  // seconds from black to clear

  void onEnable() override;
  void fadeEnded();  // sends "HideBO"

  static void reflect(engine::Reflector<BlackOutFade>& r);

 private:
  engine::TweenId fade_;
};

}  // namespace cockpit
