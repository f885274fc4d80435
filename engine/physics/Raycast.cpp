// Ray casts against the physics world.

#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

namespace engine::detail {

namespace {

constexpr float kLongestRay = 100000.0f;  // metres: Bullet loses precision on endless rays

struct NearestHit : btCollisionWorld::ClosestRayResultCallback {
  const PhysicsScene& scene;
  const RayQuery& query;
  const btCollisionObject* ignore;
  ColliderRecord* collider = nullptr;

  NearestHit(const btVector3& from, const btVector3& to, const PhysicsScene& s, const RayQuery& q,
             const btCollisionObject* ig)
      : ClosestRayResultCallback(from, to), scene(s), query(q), ignore(ig) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == ignore) return false;
    if (!query.hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return false;
    return true;
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A compound's child comes back as the "triangle" index of a shape part -1.
    int child = -1;
    if (r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1) child = r.m_localShapeInfo->m_triangleIndex;
    ColliderRecord* c = scene.colliderOf(r.m_collisionObject, child);
    if (!c || c->owner->object().isDestroyed()) return m_closestHitFraction;
    const int layer = c->owner->object().layer();
    if (layer < 0 || layer >= 32 || !((query.layerMask >> layer) & 1u)) return m_closestHitFraction;
    // A ray that starts inside a shape does not see that shape.
    if (r.m_hitFraction <= 0.0f || r.m_hitNormalLocal.fuzzyZero()) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

}  // namespace

bool PhysicsScene::raycast(const Ray& ray, RaycastHit& hit, const RayQuery& query,
                           const btCollisionObject* ignore) const {
  const float len = glm::length(ray.direction);
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  const Vec3 dir = ray.direction / len;
  const float reach = std::min(query.maxDistance, kLongestRay);
  if (!(reach > 0.0f)) return false;
  const btVector3 from = toBt(ray.origin);
  const btVector3 to = toBt(ray.origin + dir * reach);
  NearestHit cb(from, to, *this, query, ignore);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.collider) return false;
  hit.point = fromBt(cb.m_hitPointWorld);
  hit.normal = glm::normalize(fromBt(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * reach;
  hit.collider = Ref<Collider>(cb.collider->owner);
  hit.rigidBody = Ref<RigidBody>(cb.collider->body ? cb.collider->body->owner : nullptr);
  return true;
}

}  // namespace engine::detail
