/*
 * Ties two bodies with a Bullet six-axis spring constraint whose limits, springs and dampers are
 * set per axis. The constraint is built once from the given bodies and frames, then tuned from the
 * fields each time the scene solves its joints, so edited values take effect without reconnecting.
 * Tuning needs the constraint to exist already.
 */
#include "engine/physics/SixDofSpringJoint.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

void SixDofSpringJoint::reflect(Reflector<SixDofSpringJoint>& r) {
  reflectJoint(r);
  r.field("linearLowerLimit", &SixDofSpringJoint::linearLowerLimit)
      .field("linearUpperLimit", &SixDofSpringJoint::linearUpperLimit)
      .field("angularLowerLimit", &SixDofSpringJoint::angularLowerLimit)
      .field("angularUpperLimit", &SixDofSpringJoint::angularUpperLimit)
      .field("linearSpring", &SixDofSpringJoint::linearSpring)
      .field("linearDamper", &SixDofSpringJoint::linearDamper)
      .field("angularSpring", &SixDofSpringJoint::angularSpring)
      .field("angularDamper", &SixDofSpringJoint::angularDamper);
}

void SixDofSpringJoint::build(detail::JointBuild& b) const {
  b.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*b.a, *b.b, b.frameA, b.frameB);
}

void SixDofSpringJoint::tune(detail::JointRecord& record, float /*dt*/) {
  auto& six = static_cast<btGeneric6DofSpring2Constraint&>(*record.constraint);
  for (int i = 0; i < 3; ++i) {
    six.setLimit(i, linearLowerLimit[i], linearUpperLimit[i]);
    // Bullet numbers the linear axes 0 to 2 and the angular ones 3 to 5, in radians: a limit of 90
    // degrees becomes about 1.571.
    six.setLimit(i + 3, angularLowerLimit[i] * mathf::kDeg2Rad, angularUpperLimit[i] * mathf::kDeg2Rad);
    const float springs[2] = {std::max(0.0f, linearSpring[i]), std::max(0.0f, angularSpring[i])};
    const float dampers[2] = {std::max(0.0f, linearDamper[i]), std::max(0.0f, angularDamper[i])};
    for (int k = 0; k < 2; ++k) {
      const int dof = i + 3 * k;
      // A damper alone is enough to switch the axis on; negative values were raised to 0 and count
      // as unset.
      const bool on = springs[k] > 0.0f || dampers[k] > 0.0f;
      six.enableSpring(dof, on);
      if (!on) continue;
      // Bullet softens a spring or damper too stiff for the step, so it cannot blow up.
      six.setStiffness(dof, springs[k]);
      six.setDamping(dof, dampers[k]);
    }
  }
}

}  // namespace engine
