#pragma once
// The rear shock absorber's model: it aims at its mount on the frame and its spring stretches
// with the swing arm's rotation (scale y = 0.5 − 5 × the arm's local rotation quaternion x).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bicycle {

class rear_suspensionAmmo : public engine::Component {
 public:
  engine::ObjectRef target, ammoSpring, pendulumAngle;

  void update() override;

  static void reflect(engine::Reflector<rear_suspensionAmmo>& r);
};

}  // namespace bicycle
