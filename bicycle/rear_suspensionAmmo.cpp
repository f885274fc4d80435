/*
 * Turns the shock absorber to face its mount every frame and sets the spring's length from the
 * swing arm's rotation.
 */
#include "bicycle/rear_suspensionAmmo.h"

#include "engine/core/Object.h"

namespace bicycle {

void rear_suspensionAmmo::reflect(engine::Reflector<rear_suspensionAmmo>& r) {
  r.field("target", &rear_suspensionAmmo::target)
      .field("ammoSpring", &rear_suspensionAmmo::ammoSpring)
      .field("pendulumAngle", &rear_suspensionAmmo::pendulumAngle);
}

void rear_suspensionAmmo::update() {
  if (!target || !ammoSpring || !pendulumAngle) return;
  transform().lookAt(target->transform().position(),
                     transform().parent() ? transform().parent()->up() : engine::Vec3(0, 1, 0));
  const float qx = pendulumAngle->transform().localRotation().x;
  // An arm x of 0 gives scale 0.5, and -0.1 gives 1.0; only y varies.
  ammoSpring->transform().setLocalScale({1.0f, qx * -5.0f + 0.5f, 1.0f});
}

}  // namespace bicycle
