#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/SceneRules.h"

namespace engine::detail {

namespace {

// Two rules on top of Bullet's own:
// - triggers never go through contact generation: their overlaps are tested exactly after the
//   step instead, so no contact points are made and thrown away for them;
// - ground is not tested against a body that sleeps;
// - objects whose layers are kept apart never touch (their layers may have changed since the
//   broad phase paired them).
class RideDispatcher : public btCollisionDispatcher {
 public:
  RideDispatcher(btCollisionConfiguration* config, const PhysicsScene& scene)
      : btCollisionDispatcher(config), scene_(scene) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
      return false;
    if ((a->isStaticObject() && !b->isActive()) || (b->isStaticObject() && !a->isActive())) return false;
    if (scene_.anyLayerIgnored() && !scene_.objectsMeet(a, b)) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }

 private:
  const PhysicsScene& scene_;
};

}  // namespace

PhysicsScene::PhysicsScene(const PhysicsSettings& settings) : settings_(settings) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<RideDispatcher>(config_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
  world_->setGravity(toBt(settings_.gravity));
  world_->getSolverInfo().m_numIterations = std::max(1, settings_.solverIterations);
  // Static colliders get their boxes updated when they are moved, not every step.
  world_->setForceUpdateAllAabbs(false);
  triggerPairs_ = std::make_unique<TriggerPairs>();
  world_->getPairCache()->setInternalGhostPairCallback(triggerPairs_.get());
  installLayerFilter();
}

PhysicsScene::~PhysicsScene() {
  // Constraints go first: they hold on to the bodies.
  for (auto& j : joints_) {
    releaseJoint(*j);
    j->owner->link_.record = nullptr;
  }
  world_->getPairCache()->setInternalGhostPairCallback(nullptr);
  removeLayerFilter();
  for (auto& b : bodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  for (ColliderRecord* c : standalone_)
    if (c->inWorld) world_->removeCollisionObject(c->object.get());
  for (auto& b : bodies_) b->owner->record_ = nullptr;
  for (auto& c : colliders_) c->owner->record_ = nullptr;
}

// ---- wheels ------------------------------------------------------------------------------

void PhysicsScene::addWheel(WheelCollider& wheel) {
  if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end()) wheels_.push_back(&wheel);
}
void PhysicsScene::removeWheel(WheelCollider& wheel) { std::erase(wheels_, &wheel); }

// ---- the step ----------------------------------------------------------------------------

void PhysicsScene::syncIn(float dt) {
  for (ColliderRecord* c : standalone_) {
    if (c->body) continue;  // triggers on bodies follow after the step
    const Transform& t = *c->transform;
    const unsigned long long v = t.version();
    if (v != c->syncedVersion) {
      if (scaleChanged(t.lossyScale(), c->scale)) c->shapeDirty = true;
      c->syncedVersion = v;
      if (!c->shapeDirty) {
        c->object->setWorldTransform(colliderWorldPose(*c));
        world_->updateSingleAabb(c->object.get());
      }
    }
    if (c->shapeDirty) {
      rebuildShape(*c);
      c->object->setWorldTransform(colliderWorldPose(*c));
      world_->updateSingleAabb(c->object.get());
    }
  }

  for (auto& owned : bodies_) {
    BodyRecord& b = *owned;
    b.teleported = false;
    const Transform& bt = *b.transform;
    const unsigned long long bodyVersion = bt.version();
    const bool moved = bodyVersion != b.syncedVersion;
    for (ColliderRecord* c : b.solids) {
      const Transform& ct = *c->transform;
      if (moved && scaleChanged(ct.parent() ? ct.lossyScale() : ct.localScale(), c->scale))
        c->shapeDirty = true;
      if (c->shapeDirty) rebuildShape(*c);
      if (&ct != &bt && ct.version() - bodyVersion != c->relativeVersion) {
        // A child collider moved on its own: its place on the body changed.
        const Quat inv = glm::inverse(bt.rotation());
        const Vec3 origin = ct.position() + ct.rotation() * c->shapeOffset;
        c->local = btTransform(toBt(inv * ct.rotation()), toBt(inv * (origin - bt.position())));
        c->relativeVersion = ct.version() - bodyVersion;
        b.layoutDirty = true;
      }
    }
    for (ColliderRecord* c : b.triggers)
      if (c->shapeDirty) rebuildShape(*c);
    if (b.layoutDirty) rebuildLayout(b);
    if (moved) placeBodyFromTransform(b);

    btRigidBody& body = *b.body;
    if (body.isKinematicObject() || !body.isActive()) continue;
    const RigidBody& rb = *b.owner;
    if (rb.drag_ > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag_ * dt));
    if (rb.angularDrag_ > 0.0f)
      body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag_ * dt));
  }
}

void PhysicsScene::followBody(BodyRecord& b) {
  for (ColliderRecord* c : b.triggers) {
    c->object->setWorldTransform(colliderWorldPose(*c));
    world_->updateSingleAabb(c->object.get());
  }
}

void PhysicsScene::limitSpin(float dt) {
  for (auto& owned : bodies_) {
    btRigidBody& body = *owned->body;
    const float maxW = owned->owner->maxAngularVelocity_;
    if (body.isKinematicObject() || !body.isActive() || maxW < 0.0f) continue;
    const btVector3 torque = body.getTotalTorque();
    if (torque.isZero()) continue;
    // The turn this step's torque would give, taken now and held to the limit: a torque that
    // would spin the body past it in one step must not turn it further than the limit allows.
    const btVector3 w =
        body.getAngularVelocity() + body.getInvInertiaTensorWorld() * torque * body.getAngularFactor() * dt;
    if (w.length2() <= maxW * maxW) continue;
    const btVector3 force = body.getTotalForce();
    body.clearForces();
    body.applyCentralForce(force);
    body.setAngularVelocity(w * (maxW / w.length()));
  }
}

void PhysicsScene::syncOut() {
  for (auto& owned : bodies_) {
    BodyRecord& b = *owned;
    btRigidBody& body = *b.body;
    const bool physicsMoves = !body.isKinematicObject() && !b.fullyFrozen() && body.isActive();
    if (physicsMoves) {
      const float maxW = b.owner->maxAngularVelocity_;
      const btVector3 w = body.getAngularVelocity();
      if (maxW >= 0.0f && w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
      const btTransform& pose = body.getWorldTransform();
      const btQuaternion q = pose.getRotation();
      const btVector3 origin = pose.getOrigin() - pose.getBasis() * toBt(b.com);
      Transform& t = *b.transform;
      const Vec3 position = fromBt(origin);
      const Quat rotation = glm::normalize(fromBt(q));
      if (b.owner->interpolate_) {
        // The pose before this step is the last step's pose, or where the game put the body.
        b.previousPosition = b.hasStepPose ? b.stepPosition : t.position();
        b.previousRotation = b.hasStepPose ? b.stepRotation : t.rotation();
        b.stepPosition = position;
        b.stepRotation = rotation;
        b.hasStepPose = true;
      }
      t.setPositionAndRotation(position, rotation);
      b.syncedVersion = t.version();
    }
    if (physicsMoves || b.teleported || b.owner->kinematic_) followBody(b);
  }
}

void PhysicsScene::interpolate(float alpha) {
  for (auto& owned : bodies_) {
    BodyRecord& b = *owned;
    if (!b.owner->interpolate_ || !b.hasStepPose) continue;
    Transform& t = *b.transform;
    if (t.version() != b.syncedVersion) {  // the game placed it since the step: that place holds
      b.hasStepPose = false;
      continue;
    }
    // Drawn a step behind, smoothly: between the last two steps' poses.
    t.setPositionAndRotation(glm::mix(b.previousPosition, b.stepPosition, alpha),
                             glm::normalize(glm::slerp(b.previousRotation, b.stepRotation, alpha)));
    b.syncedVersion = t.version();  // not a move by the game: Bullet keeps its own pose
  }
}

void PhysicsScene::step(float dt) {
  if (!(dt > 0.0f)) return;
  ++steps_;
  syncIn(dt);
  solveJoints(dt);
  for (auto& owned : bodies_)
    if (!owned->wheels.empty()) owned->wheels.clear();
  for (WheelCollider* w : wheels_) {
    RigidBody* rb = w->attachedRigidBody();
    if (rb && rb->record_ && !heldStill(*rb->record_))
      rb->record_->wheels.push_back(w);
    else
      w->grounded_ = false;
  }
  for (auto& owned : bodies_)
    if (!owned->wheels.empty()) solveWheels(*owned, dt);

  limitSpin(dt);
  world_->stepSimulation(dt, 0, dt);
  collectBreaks();
  syncOut();

  collectContacts(scratchContacts_);
  collectTriggers(scratchTriggers_);
  diff(triggers_, scratchTriggers_, true, pending_);
  diff(contacts_, scratchContacts_, false, pending_);
  dispatch();
  deliverBreaks();
}

void PhysicsScene::forgetDeparted() {
  // The replaced scene's colliders took their pairs with them as they left; notices still
  // waiting for them can never be delivered.
  std::erase_if(pending_, [](const Event& e) { return !e.a.get() || !e.b.get(); });
}

}  // namespace engine::detail
