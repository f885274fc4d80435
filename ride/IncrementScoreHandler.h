#pragma once
// Sits on the "+N" pop-up and hides it. The engine's clips carry no events, so the scene gives
// the pop-up a showing time instead of an animation that calls HideIncScore at its end.

#include "engine/core/Component.h"

namespace ride {

class IncrementScoreHandler : public engine::Component {
 public:
  float showSeconds = 0.0f;  // seconds of game time shown before it hides itself; 0: until told

  void onEnable() override;
  void HideIncScore();
  static void reflect(engine::Reflector<IncrementScoreHandler>& r);
};

}  // namespace ride
