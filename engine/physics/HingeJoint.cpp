#include "engine/physics/HingeJoint.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {

// Bullet's hinge turns about its frame's z axis: the joint's axis goes there.
btTransform hingeFrame(const btTransform& joint) {
  const btMatrix3x3 toZ(0, 0, 1, 1, 0, 0, 0, 1, 0);  // columns: second axis, third axis, main axis
  return btTransform(joint.getBasis() * toZ, joint.getOrigin());
}

}  // namespace

void HingeJoint::reflect(Reflector<HingeJoint>& r) {
  reflectJoint(r);
  r.field("useLimits", &HingeJoint::useLimits)
      .field("minAngle", &HingeJoint::minAngle)
      .field("maxAngle", &HingeJoint::maxAngle)
      .field("useMotor", &HingeJoint::useMotor)
      .field("motorSpeed", &HingeJoint::motorSpeed)
      .field("motorTorque", &HingeJoint::motorTorque);
}

float HingeJoint::angle() const {
  if (!isHolding()) return 0.0f;
  return static_cast<btHingeConstraint&>(*record()->constraint).getHingeAngle() * mathf::kRad2Deg;
}

void HingeJoint::build(detail::JointBuild& b) const {
  b.constraint = std::make_unique<btHingeConstraint>(*b.a, *b.b, hingeFrame(b.frameA), hingeFrame(b.frameB));
}

void HingeJoint::tune(detail::JointRecord& record, float dt) {
  auto& hinge = static_cast<btHingeConstraint&>(*record.constraint);
  if (useLimits) {
    const float lo = std::clamp(minAngle, -180.0f, 180.0f);
    const float hi = std::clamp(maxAngle, lo, 180.0f);
    hinge.setLimit(lo * mathf::kDeg2Rad, hi * mathf::kDeg2Rad);
  } else {
    hinge.setLimit(1.0f, -1.0f);  // low above high: no limit
  }
  const bool driven = useMotor && motorTorque > 0.0f;
  hinge.enableAngularMotor(driven, motorSpeed * mathf::kDeg2Rad, std::max(0.0f, motorTorque) * dt);
  if (driven) {
    // A motor keeps its bodies awake: it is meant to move them.
    record.a->body->activate(true);
    if (record.b) record.b->body->activate(true);
  }
}

}  // namespace engine
