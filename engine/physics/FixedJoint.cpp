/*
 * Builds the Bullet constraint that locks two bodies together at their joint frames.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/PhysicsScene.h"

namespace engine {

void FixedJoint::build(detail::JointBuild& b) const {
  b.constraint = std::make_unique<btFixedConstraint>(*b.a, *b.b, b.frameA, b.frameB);
}

}  // namespace engine
