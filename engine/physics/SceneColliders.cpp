// Colliders in the physics scene: membership, shapes, and where each one is held.

#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/SceneRules.h"

namespace engine::detail {

// Climbs from the collider's own object through its parents and stops at the nearest RigidBody
// that has a record. A RigidBody not yet in the physics is passed over, so the search goes on
// above it. Mesh and plane shapes get null even under a body, which leaves them standalone.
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
  // The shape and its offset must exist before attaching, which reads both. c.body is still null
  // here, so no body layout is rebuilt yet.
  rebuildShape(c);
  attachCollider(c, findBodyFor(collider));
}

void PhysicsScene::removeCollider(Collider& collider) {
  ColliderRecord* c = collider.record_;
  if (!c) return;
  endPairsOf(*c);
  // Bullet holds the record's shape and object by raw pointer, so the collider has to be let go
  // before the erase destroys them.
  detachCollider(*c);
  collider.record_ = nullptr;
  std::erase_if(colliders_, [&](const std::unique_ptr<ColliderRecord>& r) { return r.get() == c; });
}

// A changed shape is only marked dirty here; a changed trigger flag is acted on at once.
void PhysicsScene::colliderChanged(ColliderRecord& c) {
  c.shapeDirty = true;
  if (c.trigger != c.owner->isTrigger()) {
    // A collider that turns into a trigger (or back) changes how it is held: re-attach it.
    BodyRecord* body = c.body;
    // Detaching clears c.body, so the pointer saved above is what puts the collider back on the
    // same body.
    detachCollider(c);
    c.trigger = c.owner->isTrigger();
    rebuildShape(c);
    attachCollider(c, body);
  }
}

void PhysicsScene::rebuildShape(ColliderRecord& c) {
  c.shapeDirty = false;
  const ColliderShape wanted = c.owner->shape();
  const Vec3 scale = c.owner->transform().lossyScale();
  const Vec3 absScale = glm::abs(scale);
  c.scale = scale;
  // The offset keeps the sign of the scale while box and capsule sizes take its absolute value: a
  // center at x = 1 under scale -2 lands at -2.
  c.shapeOffset = wanted.center * scale;
  c.meshArray.reset();
  std::unique_ptr<btCollisionShape> shape;
  switch (wanted.kind) {
    case ColliderShape::Kind::Box: {
      // The floor keeps a side of size 0 from giving a box without thickness or volume.
      const Vec3 half = glm::max(glm::abs(wanted.size) * absScale * 0.5f, Vec3(1e-4f));
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Small boxes keep their true size: the margin may not exceed a fifth of the thinnest side.
      box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
      // Volumes weight the default centre of mass and split the body's mass between its colliders
      // for the inertia.
      c.volume = 8.0f * half.x * half.y * half.z;
      shape = std::move(box);
      break;
    }
    case ColliderShape::Kind::Sphere: {
      // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1, 2, 3)
      // becomes 1.5.
      const float r = std::max(std::fabs(wanted.radius) * maxAbs(scale), 1e-4f);
      shape = std::make_unique<btSphereShape>(r);
      c.volume = 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
      break;
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(wanted.direction, 0, 2);
      const float axisScale = absScale[axis];
      const float across = std::max(absScale[(axis + 1) % 3], absScale[(axis + 2) % 3]);
      const float r = std::max(std::fabs(wanted.radius) * across, 1e-4f);
      // The height includes both round ends, but Bullet wants only the straight part. Unscaled,
      // height 2 with radius 0.5 leaves 1; height 1 or less leaves 0, a plain sphere.
      const float cylinder = std::max(0.0f, std::fabs(wanted.height) * axisScale - 2.0f * r);
      if (axis == 0)
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      c.volume = std::numbers::pi_v<float> * r * r * (cylinder + 4.0f / 3.0f * r);
      break;
    }
    case ColliderShape::Kind::Mesh: {
      const auto& verts = wanted.vertices;
      const auto& idx = wanted.indices;
      if (!verts && !idx) {  // no mesh given yet
        shape = std::make_unique<btEmptyShape>();
        break;
      }
      // Passing these checks also proves that there is at least one vertex, which front() below
      // relies on.
      if (!verts || !idx || idx->size() < 3 || idx->size() % 3 != 0 ||
          std::any_of(idx->begin(), idx->end(), [&](unsigned i) { return i >= verts->size(); })) {
        Log::error("MeshCollider on \"{}\": the mesh has no usable triangles; it collides with nothing",
                   c.owner->object().name());
        shape = std::make_unique<btEmptyShape>();
        break;
      }
      // Bullet reads indices and vertices in place. The indices are copied into the record; the
      // vertices are pointed at where they are and must stay there as long as the shape does.
      c.meshIndices.assign(idx->begin(), idx->end());
      auto array = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(c.meshIndices.size() / 3), c.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
          static_cast<int>(verts->size()), const_cast<btScalar*>(&verts->front().x),
          static_cast<int>(sizeof(Vec3)));
      auto mesh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
      mesh->setLocalScaling(toBt(scale));
      // The mesh shape does not own its triangle array, so the record keeps it.
      c.meshArray = std::move(array);
      shape = std::move(mesh);
      break;
    }
    case ColliderShape::Kind::Plane:
      // The plane passes through the collider's own origin, facing its local up; size and scale do
      // not shape it.
      shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
      break;
  }
  if (c.object) {
    // The object switches over while the old shape is still alive in c.shape.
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
  // The layout reads c.shape, so the new one has to be in place first. Triggers are not part of a
  // body's layout.
  if (c.body && !c.trigger) rebuildLayout(*c.body);
}

btTransform PhysicsScene::colliderWorldPose(const ColliderRecord& c) const {
  const Transform& t = *c.transform;
  const Quat q = t.rotation();
  // shapeOffset is already scaled, so only the rotation is applied to it.
  return btTransform(toBt(q), toBt(t.position() + q * c.shapeOffset));
}

void PhysicsScene::addStandalone(ColliderRecord& c) {
  // The object is made once and reused when the collider is added again; its user index and
  // pointer let colliderOf find the record.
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
  // A trigger reports overlaps without pushing. On a body it also meets static ground, whose mask
  // lists that group; a trigger without a body meets neither ground nor others like itself.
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

// The local pose is relative to the body's object, not its centre of mass, which rebuildLayout
// subtracts later. A solid is only listed, and the body's shape stays as it was until the layout
// is rebuilt. Triggers, and colliders without a body, get their own collision object.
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
    // The collider leaves the lists first, so that a rebuild below lays out the body without it.
    if (std::erase(b->solids, &c)) b->layoutDirty = true;
    std::erase(b->triggers, &c);
    // The body must stop using the shape before it goes.
    if (b->body && b->body->getCollisionShape() == c.shape.get())
      rebuildLayout(*b);
    else if (b->compound && b->body && b->body->getCollisionShape() == b->compound.get())
      rebuildLayout(*b);
  }
  c.body = nullptr;
}

// Compound children are added in the order of solids, so a child index picks the same entry there.
// With three solids, 2 gives the last, while -1 or 3 falls back to the first.
ColliderRecord* PhysicsScene::colliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == kKindCollider) return static_cast<ColliderRecord*>(object->getUserPointer());
  if (object->getUserIndex() != kKindBody) return nullptr;
  const auto* b = static_cast<const BodyRecord*>(object->getUserPointer());
  if (b->solids.empty()) return nullptr;
  if (childIndex >= 0 && childIndex < static_cast<int>(b->solids.size())) return b->solids[childIndex];
  return b->solids.front();
}

}  // namespace engine::detail
