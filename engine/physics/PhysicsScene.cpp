#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine::detail {

namespace {

// Two rules on top of Bullet's own:
// - triggers never go through contact generation: their overlaps are tested exactly after the
//   step instead, so no contact points are made and thrown away for them;
// - ground is not tested against a body that sleeps.
class RideDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    if ((a->isStaticObject() && !b->isActive()) || (b->isStaticObject() && !a->isActive())) return false;
    return btCollisionDispatcher::needsCollision(a, b);
  }
};

constexpr int kMaskAll = -1;
constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger | kGroupBodyTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;

float maxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Scales read back through the parent chain wobble in the last bits: only a real change counts.
bool scaleChanged(const Vec3& now, const Vec3& built) {
  if (now == built) return false;
  const Vec3 d = glm::abs(now - built);
  return d.x + d.y + d.z > 1e-5f * (1.0f + glm::dot(glm::abs(built), Vec3(1.0f)));
}

bool isStaticOnly(const ColliderShape& s) {
  return s.kind == ColliderShape::Kind::Mesh || s.kind == ColliderShape::Kind::Plane;
}

btTransform poseOf(const Transform& t) {
  return btTransform(toBt(t.rotation()), toBt(t.position()));
}

}  // namespace

PhysicsScene::PhysicsScene(const PhysicsSettings& settings) : settings_(settings) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<RideDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(toBt(settings_.gravity));
  world_->getSolverInfo().m_numIterations = std::max(1, settings_.solverIterations);
  // Static colliders get their boxes updated when they are moved, not every step.
  world_->setForceUpdateAllAabbs(false);
  triggerPairs_ = std::make_unique<TriggerPairs>();
  world_->getPairCache()->setInternalGhostPairCallback(triggerPairs_.get());
}

PhysicsScene::~PhysicsScene() {
  world_->getPairCache()->setInternalGhostPairCallback(nullptr);
  for (auto& b : bodies_)
    if (b->inWorld) world_->removeRigidBody(b->body.get());
  for (ColliderRecord* c : standalone_)
    if (c->inWorld) world_->removeCollisionObject(c->object.get());
  for (auto& b : bodies_) b->owner->record_ = nullptr;
  for (auto& c : colliders_) c->owner->record_ = nullptr;
}

// ---- colliders ---------------------------------------------------------------------------

BodyRecord* PhysicsScene::findBodyFor(Collider& collider) const {
  if (isStaticOnly(collider.shape())) return nullptr;
  for (Transform* t = &collider.transform(); t; t = t->parent())
    if (auto* rb = t->object().getComponent<RigidBody>(); rb && rb->record_) return rb->record_;
  return nullptr;
}

void PhysicsScene::addCollider(Collider& collider) {
  if (collider.record_) return;
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& c = *owned;
  c.owner = &collider;
  c.holder = &collider.object();
  c.transform = &collider.transform();
  c.id = nextId_++;
  c.trigger = collider.isTrigger();
  colliders_.push_back(std::move(owned));
  collider.record_ = &c;
  rebuildShape(c);
  attachCollider(c, findBodyFor(collider));
}

void PhysicsScene::removeCollider(Collider& collider) {
  ColliderRecord* c = collider.record_;
  if (!c) return;
  endPairsOf(*c);
  detachCollider(*c);
  collider.record_ = nullptr;
  std::erase_if(colliders_, [&](const std::unique_ptr<ColliderRecord>& r) { return r.get() == c; });
}

void PhysicsScene::colliderChanged(ColliderRecord& c) {
  c.shapeDirty = true;
  if (c.trigger != c.owner->isTrigger()) {
    // A collider that turns into a trigger (or back) changes how it is held: re-attach it.
    BodyRecord* body = c.body;
    detachCollider(c);
    c.trigger = c.owner->isTrigger();
    rebuildShape(c);
    attachCollider(c, body);
  }
}

void PhysicsScene::rebuildShape(ColliderRecord& c) {
  c.shapeDirty = false;
  const ColliderShape spec = c.owner->shape();
  const Vec3 scale = c.owner->transform().lossyScale();
  const Vec3 absScale = glm::abs(scale);
  c.scale = scale;
  c.shapeOffset = spec.center * scale;
  c.meshArray.reset();
  std::unique_ptr<btCollisionShape> shape;
  switch (spec.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = glm::max(glm::abs(spec.size) * absScale * 0.5f, Vec3(1e-4f));
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Small boxes keep their true size: the margin may not exceed a fifth of the thinnest side.
      box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
      c.volume = 8.0f * half.x * half.y * half.z;
      shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      const float r = std::max(std::fabs(spec.radius) * maxAbs(scale), 1e-4f);
      shape = std::make_unique<btSphereShape>(r);
      c.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(spec.direction, 0, 2);
      const float axisScale = absScale[axis];
      const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
      const float r = std::max(std::fabs(spec.radius) * across, 1e-4f);
      const float cylinder = std::max(0.0f, std::fabs(spec.height) * axisScale - 2.0f * r);
      if (axis == 0) shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1) shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      c.volume = std::numbers::pi_v<float> * r * r * (cylinder + 4.0f / 3.0f * r);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      const auto& verts = spec.vertices;
      const auto& idx = spec.indices;
      if (!verts && !idx) {  // no mesh given yet
        shape = std::make_unique<btEmptyShape>();
        break;
      }
      if (!verts || !idx || idx->size() < 3 || idx->size() % 3 != 0 ||
          std::any_of(idx->begin(), idx->end(), [&](unsigned i) { return i >= verts->size(); })) {
        Log::error("MeshCollider on \"{}\": the mesh has no usable triangles; it collides with nothing",
                   c.owner->object().name());
        shape = std::make_unique<btEmptyShape>();
        break;
      }
      c.meshIndices.assign(idx->begin(), idx->end());
      auto array = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(verts->size()), const_cast<btScalar*>(&verts->front().x), static_cast<int>(sizeof(Vec3)));
      auto mesh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
      mesh->setLocalScaling(toBt(scale));
      c.meshArray = std::move(array);
      shape = std::move(mesh);
      break;
    }
    case ColliderShape::Kind::Plane:
      shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
      break;
  }
  if (c.object) {
    c.object->setCollisionShape(shape.get());
    if (c.inWorld) {
      // A new shape in the broad phase: take the object out and put it back so cached pair
      // algorithms are made again for it.
      const int group = c.object->getBroadphaseHandle()->m_collisionFilterGroup;
      const int mask = c.object->getBroadphaseHandle()->m_collisionFilterMask;
      world_->removeCollisionObject(c.object.get());
      world_->addCollisionObject(c.object.get(), group, mask);
    }
  }
  // The body may still hold the old shape: it lets go in the new layout before the shape goes.
  std::unique_ptr<btCollisionShape> old = std::move(c.shape);
  c.shape = std::move(shape);
  if (c.body && !c.trigger) rebuildLayout(*c.body);
}

btTransform PhysicsScene::colliderWorldPose(const ColliderRecord& c) const {
  const Transform& t = *c.transform;
  const Quat q = t.rotation();
  return btTransform(toBt(q), toBt(t.position() + q * c.shapeOffset));
}

void PhysicsScene::addStandalone(ColliderRecord& c) {
  if (!c.object) {
    c.object = std::make_unique<btCollisionObject>();
    c.object->setUserIndex(kKindCollider);
    c.object->setUserPointer(&c);
  }
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  o.setFriction(c.owner->friction());
  o.setRestitution(c.owner->bounciness());
  o.setWorldTransform(colliderWorldPose(c));
  int group = kGroupStatic, mask = kMaskStatic;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c.trigger) {
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    group = c.body ? kGroupBodyTrigger : kGroupTrigger;
    mask = c.body ? kMaskAll : kMaskTrigger;
  }
  o.setCollisionFlags(flags);
  // Ground stays "active" for Bullet's broad phase (it then keeps it in its quicker tree of
  // moving boxes); the dispatcher still skips ground against sleeping bodies.
  world_->addCollisionObject(&o, group, mask);
  c.inWorld = true;
  c.syncedVersion = c.owner->transform().version();
  standalone_.push_back(&c);
}

void PhysicsScene::removeStandalone(ColliderRecord& c) {
  if (c.inWorld) world_->removeCollisionObject(c.object.get());
  c.inWorld = false;
  std::erase(standalone_, &c);
}

void PhysicsScene::attachCollider(ColliderRecord& c, BodyRecord* body) {
  c.body = body;
  if (body) {
    const Transform& bt = body->owner->transform();
    const Transform& ct = c.owner->transform();
    const Quat inv = glm::inverse(bt.rotation());
    const Vec3 origin = ct.position() + ct.rotation() * c.shapeOffset;
    c.local = btTransform(toBt(inv * ct.rotation()), toBt(inv * (origin - bt.position())));
    c.relativeVersion = ct.version() - bt.version();
  }
  if (body && !c.trigger) {
    body->solids.push_back(&c);
    body->layoutDirty = true;
    return;
  }
  if (body) body->triggers.push_back(&c);
  addStandalone(c);
}

void PhysicsScene::detachCollider(ColliderRecord& c) {
  if (c.object && c.inWorld) removeStandalone(c);
  if (BodyRecord* b = c.body) {
    if (std::erase(b->solids, &c)) b->layoutDirty = true;
    std::erase(b->triggers, &c);
    // The body must stop using the shape before it goes.
    if (b->body && b->body->getCollisionShape() == c.shape.get()) rebuildLayout(*b);
    else if (b->compound && b->body && b->body->getCollisionShape() == b->compound.get()) rebuildLayout(*b);
  }
  c.body = nullptr;
}

ColliderRecord* PhysicsScene::colliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kKindCollider) return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != kKindBody) return nullptr;
  const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
  return b->solids.front();
}

// ---- bodies ------------------------------------------------------------------------------

void PhysicsScene::addBody(RigidBody& rb) {
  if (rb.record_) return;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& b = *owned;
  b.owner = &rb;
  b.transform = &rb.transform();
  bodies_.push_back(std::move(owned));
  rb.record_ = &b;

  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, &emptyShape_, btVector3(1, 1, 1));
  info.m_linearDamping = 0.0f;   // drag is applied by the engine: game drags go above 1
  info.m_angularDamping = 0.0f;
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserIndex(kKindBody);
  b.body->setUserPointer(&b);
  b.body->setSleepingThresholds(0.05f, 0.05f);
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
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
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
  body.setLinearFactor(btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
  body.setAngularFactor(btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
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
}

// ---- wheels and joints -------------------------------------------------------------------

void PhysicsScene::addWheel(WheelCollider& wheel) {
  if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end()) wheels_.push_back(&wheel);
}
void PhysicsScene::removeWheel(WheelCollider& wheel) { std::erase(wheels_, &wheel); }
void PhysicsScene::addJoint(SpringJoint& joint) {
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}
void PhysicsScene::removeJoint(SpringJoint& joint) { std::erase(joints_, &joint); }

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
      if (moved && scaleChanged(ct.parent() ? ct.lossyScale() : ct.localScale(), c->scale)) c->shapeDirty = true;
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
    if (rb.angularDrag_ > 0.0f) body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag_ * dt));
  }
}

void PhysicsScene::followBody(BodyRecord& b) {
  for (ColliderRecord* c : b.triggers) {
    c->object->setWorldTransform(colliderWorldPose(*c));
    world_->updateSingleAabb(c->object.get());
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
      t.setPositionAndRotation(fromBt(origin), glm::normalize(fromBt(q)));
      b.syncedVersion = t.version();
    }
    if (physicsMoves || b.teleported || b.owner->kinematic_) followBody(b);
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
    if (rb && rb->record_ && !heldStill(*rb->record_)) rb->record_->wheels.push_back(w);
    else w->grounded_ = false;
  }
  for (auto& owned : bodies_)
    if (!owned->wheels.empty()) solveWheels(*owned, dt);

  world_->stepSimulation(dt, 0, dt);
  syncOut();

  collectContacts(scratchContacts_);
  collectTriggers(scratchTriggers_);
  diff(triggers_, scratchTriggers_, true, pending_);
  diff(contacts_, scratchContacts_, false, pending_);
  dispatch();
}

void PhysicsScene::forgetDeparted() {
  // The replaced scene's colliders took their pairs with them as they left; notices still
  // waiting for them can never be delivered.
  std::erase_if(pending_, [](const Event& e) { return !e.a.get() || !e.b.get(); });
}

}  // namespace engine::detail
