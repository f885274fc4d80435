#include "engine/physics/ConeTwistJoint.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {
float span(float degrees) { return std::clamp(degrees, 0.0f, 180.0f) * mathf::kDeg2Rad; }
}  // namespace

void ConeTwistJoint::reflect(Reflector<ConeTwistJoint>& r) {
  reflectJoint(r);
  r.field("swingLimit1", &ConeTwistJoint::swingLimit1)
      .field("swingLimit2", &ConeTwistJoint::swingLimit2)
      .field("twistLimit", &ConeTwistJoint::twistLimit);
}

// Bullet's cone twists about its frame's x axis (the joint's axis) and swings about z (towards
// y, the second axis: span 1) and y (towards z: span 2), as the joint's frame is laid out.
void ConeTwistJoint::build(detail::JointBuild& b) const {
  b.constraint = std::make_unique<btConeTwistConstraint>(*b.a, *b.b, b.frameA, b.frameB);
}

void ConeTwistJoint::tune(detail::JointRecord& record, float /*dt*/) {
  auto& cone = static_cast<btConeTwistConstraint&>(*record.constraint);
  cone.setLimit(span(swingLimit1), span(swingLimit2), span(twistLimit));
}

}  // namespace engine
