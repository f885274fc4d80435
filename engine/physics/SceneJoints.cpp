// Joints in the physics scene: membership, taking hold of the bodies, letting go, breaking.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsScene.h"

namespace engine::detail {

namespace {

// The joint's axes in its object's own axes: the main axis, the second made square to it, and
// the third across both. A zero or parallel axis falls back to a square one.
btMatrix3x3 jointAxes(const Joint& j) {
  Vec3 a = glm::length(j.axis) > 1e-6f ? glm::normalize(j.axis) : Vec3(1.0f, 0.0f, 0.0f);
  Vec3 s = j.secondaryAxis - a * glm::dot(a, j.secondaryAxis);
  if (glm::length(s) < 1e-4f) {
    s = std::fabs(a.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
    s -= a * glm::dot(a, s);
  }
  s = glm::normalize(s);
  const Vec3 t = glm::cross(a, s);
  return btMatrix3x3(a.x, s.x, t.x, a.y, s.y, t.y, a.z, s.z, t.z);  // columns a, s, t
}

// A frame relative to an object's place moved to the body's frame about its centre of mass.
btTransform aboutCenterOfMass(const btTransform& local, const Vec3& com) {
  return btTransform(local.getBasis(), local.getOrigin() - toBt(com));
}

}  // namespace

void PhysicsScene::addJoint(Joint& joint) {
  if (joint.link_.record) return;
  auto owned = std::make_unique<JointRecord>();
  owned->owner = &joint;
  joint.link_.record = owned.get();
  joints_.push_back(std::move(owned));
}

void PhysicsScene::removeJoint(Joint& joint) {
  JointRecord* r = joint.link_.record;
  if (!r) return;
  releaseJoint(*r);
  joint.link_.record = nullptr;
  std::erase_if(joints_, [&](const std::unique_ptr<JointRecord>& j) { return j.get() == r; });
}

void PhysicsScene::releaseJoint(JointRecord& r) {
  if (r.constraint) {
    world_->removeConstraint(r.constraint.get());
    if (r.a) r.a->body->activate(true);
    if (r.b) r.b->body->activate(true);
  }
  r.constraint.reset();
  r.a = nullptr;
  r.b = nullptr;
}

void PhysicsScene::releaseJointsOf(const BodyRecord& b) {
  for (auto& j : joints_)
    if (j->a == &b || j->b == &b) releaseJoint(*j);
}

void PhysicsScene::frameJoint(JointRecord& r, RigidBody& own, RigidBody* other) {
  Joint& j = *r.owner;
  const Transform& ta = own.transform();
  const btMatrix3x3 axes = jointAxes(j);
  const Vec3 worldAnchor = ta.transformPoint(j.anchor);
  r.localA = btTransform(axes, toBt(glm::inverse(ta.rotation()) * (worldAnchor - ta.position())));
  const btMatrix3x3 worldAxes = btMatrix3x3(toBt(ta.rotation())) * axes;
  if (j.autoConfigureConnectedAnchor)
    j.connectedAnchor = other ? other->transform().inverseTransformPoint(worldAnchor) : worldAnchor;
  if (other) {
    const Transform& tb = other->transform();
    const Quat inv = glm::inverse(tb.rotation());
    r.localB = btTransform(btMatrix3x3(toBt(inv)) * worldAxes,
                           toBt(inv * (tb.transformPoint(j.connectedAnchor) - tb.position())));
  } else {
    r.localB = btTransform(worldAxes, toBt(j.connectedAnchor));
  }
  r.own = &own;
  r.other = other;
  r.framed = true;
}

bool PhysicsScene::connectJoint(JointRecord& r) {
  Joint& j = *r.owner;
  RigidBody* own = j.object().getComponent<RigidBody>();
  RigidBody* other = j.connectedBody.get();
  if (!own || !own->record_) return false;  // said when it was enabled
  const char* waitsFor = nullptr;
  if (other == own)
    waitsFor = "a connected body other than its own";
  else if (other && !other->record_)
    waitsFor = "its connected body to be in the physics";
  if (waitsFor) {
    if (!r.waitNoted) Log::info("{} on \"{}\" waits for {}", j.type().name, j.object().name(), waitsFor);
    r.waitNoted = true;
    return false;
  }
  r.waitNoted = false;
  if (!r.framed || r.own.get() != own || r.other.get() != other) {
    frameJoint(r, *own, other);
    if (!(j.breakForce > 0.0f))
      Log::warning("{} on \"{}\": break force {} is not positive; the joint does not break", j.type().name,
                   j.object().name(), j.breakForce);
  }

  BodyRecord& a = *own->record_;
  BodyRecord* b = other ? other->record_ : nullptr;
  JointBuild build;
  build.a = a.body.get();
  build.b = b ? b->body.get() : &btTypedConstraint::getFixedBody();
  build.frameA = aboutCenterOfMass(r.localA, a.com);
  build.frameB = b ? aboutCenterOfMass(r.localB, b->com) : r.localB;
  j.build(build);
  if (!build.constraint) return false;
  r.constraint = std::move(build.constraint);
  r.a = &a;
  r.b = b;
  r.comA = a.com;
  r.comB = b ? b->com : Vec3(0.0f);
  world_->addConstraint(r.constraint.get(), !j.enableCollision);
  a.body->activate(true);
  if (b) b->body->activate(true);
  return true;
}

void PhysicsScene::solveJoints(float dt) {
  for (std::size_t i = 0; i < joints_.size(); ++i) {
    JointRecord& r = *joints_[i];
    Joint& j = *r.owner;
    if (r.broken || r.gone) continue;
    // A body destroyed under the joint takes the joint with it.
    const bool connectedGone = j.connectedBody.lifeline() && !j.connectedBody.get();
    const bool ownGone = r.own.lifeline() && !r.own.get();
    if (connectedGone || ownGone) {
      releaseJoint(r);
      r.gone = true;
      Log::info("{} on \"{}\": its {} was destroyed; the joint goes with it", j.type().name,
                j.object().name(), ownGone ? "rigid body" : "connected body");
      j.world().destroy(j);
      continue;
    }
    if (r.constraint) {
      // A new centre of mass, or a new connected body, moves the frames: take hold afresh.
      const bool comMoved = r.a->com != r.comA || (r.b && r.b->com != r.comB);
      if (comMoved || r.other.get() != j.connectedBody.get()) releaseJoint(r);
    }
    if (!r.constraint && !connectJoint(r)) continue;
    // Bullet breaks a constraint on the impulse of one step: the force over that step.
    const float force = j.breakForce > 0.0f ? j.breakForce : Joint::kUnbreakable;
    r.constraint->setBreakingImpulseThreshold(std::isfinite(force) ? force * dt : SIMD_INFINITY);
    j.tune(r, dt);
  }
}

void PhysicsScene::collectBreaks() {
  for (auto& owned : joints_) {
    JointRecord& r = *owned;
    if (!r.constraint || r.constraint->isEnabled()) continue;
    releaseJoint(r);
    r.broken = true;
    breaks_.push_back({Ref<Joint>(r.owner), r.owner->breakForce});
  }
}

void PhysicsScene::deliverBreaks() {
  if (breaks_.empty()) return;
  // Handlers may remove bodies and joints: they see the list of this step only.
  std::vector<Break> broken = std::move(breaks_);
  breaks_.clear();
  for (const Break& b : broken) {
    Joint* j = b.joint.get();
    if (!j) continue;
    Log::info("{} on \"{}\" broke: it took more than its break force of {} N", j->type().name,
              j->object().name(), b.force);
    j->world().destroy(*j);
    j->object().sendMessage("OnJointBreak", b.force);
  }
}

}  // namespace engine::detail
