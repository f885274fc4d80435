/*
 * Holds two bodies at a distance within a range by driving a Bullet six-axis constraint along one
 * axis. build() creates the constraint with every axis free and no spring set, so it does nothing
 * by itself. tune() then measures the anchors, turns x of both frames onto the line between them,
 * and switches the spring on only while the distance is out of range.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>

#include "engine/physics/PhysicsScene.h"

namespace engine {

using detail::fromBt;
using detail::toBt;

namespace {

// Axes with x along `direction` (a unit vector), in world space.
btMatrix3x3 axesAlong(const Vec3& direction) {
  // The helper must not be near parallel to the direction, or the cross product shrinks to nothing
  // and normalizing it fails; lines close to vertical therefore use x.
  const Vec3 helper = std::abs(direction.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 z = glm::normalize(glm::cross(direction, helper));
  const Vec3 y = glm::cross(z, direction);
  return btMatrix3x3(direction.x, y.x, z.x, direction.y, y.y, z.y, direction.z, y.z, z.z);
}

}  // namespace

void SpringJoint::reflect(Reflector<SpringJoint>& r) {
  reflectJoint(r);
  r.field("spring", &SpringJoint::spring)
      .field("damper", &SpringJoint::damper)
      .field("minDistance", &SpringJoint::minDistance)
      .field("maxDistance", &SpringJoint::maxDistance);
}

void SpringJoint::build(detail::JointBuild& b) const {
  auto six = std::make_unique<btGeneric6DofSpring2Constraint>(*b.a, *b.b, b.frameA, b.frameB);
  // Free in every way: only the spring along the line between the anchors acts.
  six->setLinearLowerLimit(btVector3(1, 1, 1));
  // Lower 1 above upper -1 marks an axis as free in Bullet; equal values would lock it.
  six->setLinearUpperLimit(btVector3(-1, -1, -1));
  six->setAngularLowerLimit(btVector3(1, 1, 1));
  six->setAngularUpperLimit(btVector3(-1, -1, -1));
  b.constraint = std::move(six);
}

void SpringJoint::tune(detail::JointRecord& record, float /*dt*/) {
  auto& six = static_cast<btGeneric6DofSpring2Constraint&>(*record.constraint);
  const btTransform& poseA = six.getRigidBodyA().getWorldTransform();
  const btTransform& poseB = six.getRigidBodyB().getWorldTransform();
  btTransform frameA = six.getFrameOffsetA();
  btTransform frameB = six.getFrameOffsetB();
  const Vec3 a = fromBt(poseA * frameA.getOrigin());
  const Vec3 d = fromBt(poseB * frameB.getOrigin()) - a;
  const float length = glm::length(d);
  distance_ = length;
  const float lo = std::max(0.0f, minDistance);
  const float hi = std::max(lo, maxDistance);
  // The nearest allowed length: with a range of 0 to 2, a length of 3 gives 2, while 1.5 stays 1.5
  // and counts as slack.
  const float rest = std::clamp(length, lo, hi);
  const bool stretched = rest != length && length > 1e-6f;
  six.enableSpring(0, stretched);
  if (!stretched) return;
  // The spring's axis follows the line between the anchors, so it pulls along that line.
  const btMatrix3x3 along = axesAlong(d / length);
  // The transpose of a rotation is its inverse, so this brings the world axes into each body's own
  // space.
  frameA.setBasis(poseA.getBasis().transpose() * along);
  frameB.setBasis(poseB.getBasis().transpose() * along);
  six.setFrames(frameA, frameB);
  six.setEquilibriumPoint(0, rest);
  six.setStiffness(0, std::max(0.0f, spring));
  six.setDamping(0, std::max(0.0f, damper));
  record.a->body->activate(true);
  if (record.b) record.b->body->activate(true);
}

}  // namespace engine
