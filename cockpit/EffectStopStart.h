#pragma once
// A trigger volume across the road at a tunnel's mouth. When the player's bicycle (any collider
// whose tag contains "Player") rides into it, the weather's rain or snow goes off at the
// entrance (isEffectStop false) and comes back at the exit (isEffectStop true). Every collider
// that enters is logged with its tag.

#include "engine/core/Component.h"

namespace cockpit {

class EffectController;

class EffectStopStart : public engine::Component {
 public:
  engine::Ref<EffectController> effectControll;
  bool isEffectStop = false;  // true at a tunnel's exit: the effects start again

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<EffectStopStart>& r);
};

}  // namespace cockpit
