// Rigid bodies in the physics scene: membership, modes, shape layout, centre of mass and inertia.

#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/SceneRules.h"

namespace engine::detail {

void PhysicsScene::addBody(RigidBody& rb) {
  if (rb.record_) return;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& b = *owned;
  b.owner = &rb;
  b.transform = &rb.transform();
  bodies_.push_back(std::move(owned));
  rb.record_ = &b;

  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &emptyShape_, btVector3(1, 1, 1));
  info.m_linearDamping = 0.0f;  // drag is applied by the engine: game drags go above 1
  info.m_angularDamping = 0.0f;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(kKindBody);
  b.body->setUserPointer(&b);
  b.body->setSleepingThresholds(rb.sleepVelocity_, rb.sleepAngularVelocity_);
  const Transform& t = rb.transform();
  b.body->setWorldTransform(poseOf(t));
  b.body->setInterpolationWorldTransform(b.body->getWorldTransform());

  // Colliders already in the physics on this object and its children now move with it.
  std::vector<ColliderRecord*> claimed;
  rb.object().visit(true, [&](Object& o) {
    for (Collider* c : o.getComponents<Collider>())
      if (c->record_ && c->record_->body != &b && findBodyFor(*c) == &b) claimed.push_back(c->record_);
    return true;
  });
  for (ColliderRecord* c : claimed) {
    detachCollider(*c);
    attachCollider(*c, &b);
  }
  rebuildLayout(b);
  b.body->setLinearVelocity(toBt(rb.velocity_));
  b.body->setAngularVelocity(toBt(rb.angularVelocity_));
  insertBody(b);
  b.syncedVersion = t.version();
}

void PhysicsScene::removeBody(RigidBody& rb) {
  BodyRecord* b = rb.record_;
  if (!b) return;
  rb.velocity_ = fromBt(b->body->getLinearVelocity());
  rb.angularVelocity_ = fromBt(b->body->getAngularVelocity());
  releaseJointsOf(*b);  // before the Bullet body goes: its constraints point at it
  extractBody(*b);
  rb.record_ = nullptr;
  // Its colliders stay: on a body further up, or standing still where they are.
  std::vector<ColliderRecord*> held = b->solids;
  held.insert(held.end(), b->triggers.begin(), b->triggers.end());
  for (ColliderRecord* c : held) {
    if (c->object && c->inWorld) removeStandalone(*c);
    c->body = nullptr;
  }
  b->solids.clear();
  b->triggers.clear();
  b->body->setCollisionShape(&emptyShape_);
  for (ColliderRecord* c : held) attachCollider(*c, findBodyFor(*c->owner));
  std::erase_if(bodies_, [&](const std::unique_ptr<BodyRecord>& r) { return r.get() == b; });
}

void PhysicsScene::insertBody(BodyRecord& b) {
  if (b.inWorld) return;
  RigidBody& rb = *b.owner;
  btRigidBody& body = *b.body;
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  body.setFlags(rb.useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
  // A fully frozen body is never moved by the physics: Bullet holds it like a kinematic one (no
  // integration, no solving), yet it stays in the group of bodies, so it meets everything.
  const int group = rb.kinematic_ ? kGroupKinematic : kGroupDynamic;
  const int mask = rb.kinematic_ ? kMaskKinematic : kMaskAll;
  if (heldStill(b)) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  body.forceActivationState(ACTIVE_TAG);
  computeMassProperties(b);
  if (rb.kinematic_) body.forceActivationState(DISABLE_DEACTIVATION);
  const unsigned k = rb.constraints_;
  body.setLinearFactor(
      btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
  body.setAngularFactor(
      btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
  world_->addRigidBody(&body, group, mask);
  if (!rb.useGravity_) body.setGravity(btVector3(0, 0, 0));
  b.inWorld = true;
}

void PhysicsScene::extractBody(BodyRecord& b) {
  if (!b.inWorld) return;
  world_->removeRigidBody(b.body.get());
  b.inWorld = false;
}

bool PhysicsScene::heldStill(const BodyRecord& b) { return b.owner->kinematic_ || b.fullyFrozen(); }

void PhysicsScene::bodyModeChanged(BodyRecord& b) {
  const bool was = b.inWorld;
  extractBody(b);
  if (was) insertBody(b);
  if (b.fullyFrozen()) {
    b.body->setLinearVelocity(btVector3(0, 0, 0));
    b.body->setAngularVelocity(btVector3(0, 0, 0));
  }
}

void PhysicsScene::massPropertiesChanged(BodyRecord& b) { rebuildLayout(b); }

void PhysicsScene::rebuildLayout(BodyRecord& b) {
  b.layoutDirty = false;
  RigidBody& rb = *b.owner;
  btRigidBody& body = *b.body;

  Vec3 com = rb.com_;
  if (!rb.comSet_) {
    float total = 0.0f;
    Vec3 sum(0.0f);
    for (ColliderRecord* c : b.solids) {
      total += c->volume;
      sum += fromBt(c->local.getOrigin()) * c->volume;
    }
    com = total > 0.0f ? sum / total : Vec3(0.0f);
  }

  btCollisionShape* want = &emptyShape_;
  if (b.solids.size() == 1 && b.solids[0]->local.getRotation().getAngle() < 1e-5f &&
      glm::length(fromBt(b.solids[0]->local.getOrigin()) - com) < 1e-6f) {
    want = b.solids[0]->shape.get();
  } else if (!b.solids.empty()) {
    const int n = static_cast<int>(b.solids.size());
    bool reuse = b.compound && b.compound->getNumChildShapes() == n;
    for (int i = 0; reuse && i < n; ++i) reuse = b.compound->getChildShape(i) == b.solids[i]->shape.get();
    if (!reuse) {
      // The old compound may still be the body's shape: keep it alive until the body lets go.
      auto fresh = std::make_unique<btCompoundShape>(false, n);
      for (ColliderRecord* c : b.solids) {
        btTransform t = c->local;
        t.setOrigin(t.getOrigin() - toBt(com));
        fresh->addChildShape(t, c->shape.get());
      }
      if (body.getCollisionShape() == b.compound.get()) {
        const bool was = b.inWorld;
        extractBody(b);
        body.setCollisionShape(fresh.get());
        b.compound = std::move(fresh);
        if (was) insertBody(b);
      } else {
        b.compound = std::move(fresh);
      }
    } else {
      for (int i = 0; i < n; ++i) {
        btTransform t = b.solids[i]->local;
        t.setOrigin(t.getOrigin() - toBt(com));
        b.compound->updateChildTransform(i, t, i == n - 1);
      }
    }
    want = b.compound.get();
  }

  // Keep the object where it is while the centre of mass moves under it.
  btTransform pose = body.getWorldTransform();
  const btVector3 objectOrigin = pose.getOrigin() - pose.getBasis() * toBt(b.com);
  const btVector3 shift = pose.getBasis() * toBt(com - b.com);
  pose.setOrigin(objectOrigin + pose.getBasis() * toBt(com));
  b.com = com;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  // Material points keep their velocity: the new centre moves as that point of the body did.
  body.setLinearVelocity(body.getLinearVelocity() + body.getAngularVelocity().cross(shift));

  if (body.getCollisionShape() != want) {
    const bool was = b.inWorld;
    extractBody(b);
    body.setCollisionShape(want);
    if (was) insertBody(b);
  } else {
    computeMassProperties(b);
  }
  if (!b.solids.empty()) {
    body.setFriction(b.solids[0]->owner->friction());
    body.setRestitution(b.solids[0]->owner->bounciness());
  }
  if (b.inWorld) world_->updateSingleAabb(&body);
}

void PhysicsScene::computeMassProperties(BodyRecord& b) {
  RigidBody& rb = *b.owner;
  btRigidBody& body = *b.body;
  if (heldStill(b)) {
    // Bullet marks a body of mass 0 static; a kinematic body must stay kinematic.
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                           btCollisionObject::CF_KINEMATIC_OBJECT);
    body.updateInertiaTensor();
    return;
  }
  const float mass = std::max(rb.mass_, 1e-6f);
  Vec3 inertia = rb.inertia_;
  if (!rb.inertiaSet_) {
    inertia = Vec3(0.0f);
    float total = 0.0f;
    for (ColliderRecord* c : b.solids) total += c->volume;
    for (ColliderRecord* c : b.solids) {
      const float m = total > 0.0f ? mass * c->volume / total : 0.0f;
      btVector3 own(0, 0, 0);
      c->shape->calculateLocalInertia(m, own);
      const btMatrix3x3 r = c->local.getBasis();
      const Vec3 d = fromBt(c->local.getOrigin()) - b.com;
      for (int j = 0; j < 3; ++j) {
        float rotated = 0.0f;
        for (int k = 0; k < 3; ++k) rotated += r[j][k] * r[j][k] * own[k];
        inertia[j] += rotated + m * (glm::dot(d, d) - d[j] * d[j]);
      }
    }
    if (b.solids.empty()) inertia = Vec3(mass / 6.0f);  // a unit cube's
  }
  inertia = glm::max(inertia, Vec3(1e-6f));
  b.inertia = inertia;
  body.setMassProps(mass, toBt(inertia));
  body.updateInertiaTensor();
}

void PhysicsScene::placeBodyFromTransform(BodyRecord& b, bool teleport) {
  const Transform& t = *b.transform;
  btTransform pose = poseOf(t);
  pose.setOrigin(pose.getOrigin() + pose.getBasis() * toBt(b.com));
  btRigidBody& body = *b.body;
  body.setWorldTransform(pose);
  // A kinematic body's move over the step gives it its velocity; any other body is placed.
  if (teleport || !b.owner->kinematic_) body.setInterpolationWorldTransform(pose);
  body.activate(true);  // active bodies get their boxes updated by the step
  b.syncedVersion = t.version();
  b.teleported = true;
  b.hasStepPose = false;  // an interpolated body starts again from where it was put
}

}  // namespace engine::detail
