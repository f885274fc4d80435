// Ray casts against the physics world. Bullet's broad phase finds the candidates; boxes, spheres
// and planes (most of the ride: traffic, buttons, coins, road) are then hit in closed form, the
// rest through Bullet's own shape tests.

#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

namespace engine::detail {

namespace {

constexpr float kLongestRay = 100000.0f;  // metres: Bullet loses precision on endless rays

// The best hit so far. It starts at the far end of the ray, and testShape takes strictly smaller
// fractions only, so a touch exactly at the end of the reach does not count.
struct Nearest {
  float fraction = 1.0f;  // of the ray's reach
  btVector3 normal{0, 0, 0};
  ColliderRecord* collider = nullptr;
};

// A ray from `from` along `delta` (the whole reach) against a box centred in `pose`.
// Rays that start inside do not see the box.
bool hitBox(const btTransform& pose, const btVector3& half, const btVector3& from, const btVector3& delta,
            float& fraction, btVector3& normal) {
  const btMatrix3x3& r = pose.getBasis();
  // A rotation's transpose is its inverse, so this takes the ray into the box's own axes, where
  // each pair of faces bounds a slab along one axis. Fractions along the ray stay the same.
  const btVector3 o = r.transpose() * (from - pose.getOrigin());
  const btVector3 d = r.transpose() * delta;
  float enter = -1e30f, leave = 1e30f;
  int axis = -1;
  float side = 0.0f;
  for (int i = 0; i < 3; ++i) {
    // The ray runs along this slab and would divide by almost zero. Outside the slab it can never
    // hit; inside, this axis sets no limit.
    if (std::fabs(d[i]) < 1e-12f) {
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    // Fractions at which the ray crosses the two faces. With half = 1, o = -3 and d = 10 they are
    // 0.2 and 0.4, entering by the negative face. With o = 3 and d = -10 they come out as 0.4 and
    // 0.2, so they are swapped and the positive face is the entry.
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    float s = -1.0f;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.0f;
    }
    // The ray is in the box only while it is in all the slabs, so the last slab entered gives the
    // face that was hit and the first one left ends the overlap.
    if (t1 > enter) {
      enter = t1;
      axis = i;
      side = s;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  // An entry at or before 0 means that the ray starts inside the box or has it behind; one above 1
  // lies beyond the reach.
  if (axis < 0 || enter <= 0.0f || enter > 1.0f) return false;
  btVector3 n(0, 0, 0);
  n[axis] = side;
  normal = r * n;
  fraction = enter;
  return true;
}

bool hitSphere(const btVector3& centre, float radius, const btVector3& from, const btVector3& delta,
               float& fraction, btVector3& normal) {
  const btVector3 m = from - centre;
  const float c = m.length2() - radius * radius;
  if (c <= 0.0f) return false;  // starts inside
  const float a = delta.length2();
  const float b = m.dot(delta);
  // Solves |m + t × delta| = radius with b as half the usual linear term, so the factors 2 and 4
  // drop out. From 5 m away at radius 1 with a 10 m ray: a = 100, b = -50, c = 24, disc = 100, t =
  // (50 - 10) / 100 = 0.4, which is 4 m along. A b of 0 or more means the ray is not approaching
  // the centre.
  const float disc = b * b - a * c;
  if (b >= 0.0f || disc < 0.0f) return false;
  const float t = (-b - std::sqrt(disc)) / a;
  if (t <= 0.0f || t > 1.0f) return false;
  fraction = t;
  normal = (m + delta * t) / radius;
  return true;
}

bool hitPlane(const btTransform& pose, const btStaticPlaneShape& plane, const btVector3& from,
              const btVector3& delta, float& fraction, btVector3& normal) {
  const btVector3 n = pose.getBasis() * plane.getPlaneNormal();
  // The plane constant is the distance of the plane from its own origin along its normal, so this
  // product is a point on the plane.
  const btVector3 onPlane = pose * (plane.getPlaneNormal() * plane.getPlaneConstant());
  const float above = (from - onPlane).dot(n);
  const float towards = delta.dot(n);
  if (above <= 0.0f || towards >= 0.0f) return false;  // from below, or not coming down to it
  const float t = above / -towards;
  if (t > 1.0f) return false;
  fraction = t;
  normal = n;
  return true;
}

struct ShapeRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int child = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Handing back the old closest fraction lets Bullet search on as if this hit had not been
    // found.
    if (r.m_hitFraction <= 0.0f || r.m_hitNormalLocal.fuzzyZero())
      return m_closestHitFraction;  // from inside
    child = r.m_localShapeInfo && r.m_localShapeInfo->m_shapePart == -1 ? r.m_localShapeInfo->m_triangleIndex
                                                                        : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// Tests the objects whose bounds the broad phase finds along the ray, and keeps the nearest hit
// that passes the filters. It holds the query by reference, so the query must outlive it.
class RayCandidates : public btBroadphaseRayCallback {
 public:
  RayCandidates(const PhysicsScene& scene, const RayQuery& query, const btCollisionObject* ignore,
                const btVector3& from, const btVector3& to)
      : scene_(scene), query_(query), ignore_(ignore), from_(from), to_(to), delta_(to - from) {
    // Bullet's bounds test reads these inherited fields: the inverse direction, its signs and the
    // length to search. An axis without movement gets a huge inverse in place of a division by
    // zero.
    const btVector3 dir = delta_.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = dir.dot(delta_);
  }

  // Every path returns true, because a candidate that comes later may still be nearer.
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == ignore_) return true;
    if (!query_.hitTriggers && (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      return true;
    testShape(o, o->getCollisionShape(), o->getWorldTransform(), -1);
    return true;
  }

  const Nearest& nearest() const { return nearest_; }

 private:
  void testShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose,
                 int child) {
    float f = 0.0f;
    btVector3 n;
    bool hit = false;
    switch (shape->getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        hit = hitBox(pose, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), from_, delta_,
                     f, n);
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        hit = hitSphere(pose.getOrigin(), static_cast<const btSphereShape*>(shape)->getRadius(), from_,
                        delta_, f, n);
        break;
      case STATIC_PLANE_PROXYTYPE:
        hit = hitPlane(pose, *static_cast<const btStaticPlaneShape*>(shape), from_, delta_, f, n);
        break;
      // Each child is tested at its own world pose, and its index goes along so that the scene can
      // tell which collider was hit. The children record their own hits, hence the return.
      case COMPOUND_SHAPE_PROXYTYPE: {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
          testShape(o, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
        return;
      }
      case EMPTY_SHAPE_PROXYTYPE: return;
      default: {
        ShapeRay ray(from_, to_);
        btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from_),
                                        btTransform(btMatrix3x3::getIdentity(), to_),
                                        const_cast<btCollisionObject*>(o), shape, pose, ray);
        if (ray.hasHit()) {
          hit = true;
          f = ray.m_closestHitFraction;
          n = ray.m_hitNormalWorld;
        }
      }
    }
    // The filters come before the hit is stored, so a collider on an unwanted layer does not hide
    // one behind it.
    if (!hit || f >= nearest_.fraction) return;
    ColliderRecord* c = scene_.colliderOf(o, child);
    if (!c || c->holder->isDestroyed()) return;
    const int layer = c->holder->layer();
    // The range check must come first: shifting a 32-bit mask by a negative count or by 32 or more
    // is undefined.
    if (layer < 0 || layer >= 32 || !((query_.layerMask >> layer) & 1u)) return;
    nearest_ = {f, n, c};
  }

  const PhysicsScene& scene_;
  const RayQuery& query_;
  const btCollisionObject* ignore_;
  btVector3 from_, to_, delta_;
  Nearest nearest_;
};

}  // namespace

bool PhysicsScene::raycast(const Ray& ray, RaycastHit& hit, const RayQuery& query,
                           const btCollisionObject* ignore) const {
  const float len = glm::length(ray.direction);
  // Written as a negated comparison so that a NaN length is refused along with a zero one.
  if (!(len > 1e-12f) || !std::isfinite(len)) return false;
  if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z))
    return false;
  const Vec3 dir = ray.direction / len;
  // The default reach is infinite, and the cap keeps the end point finite. A reach that is zero,
  // negative or NaN fails the next test.
  const float reach = std::min(query.maxDistance, kLongestRay);
  if (!(reach > 0.0f)) return false;
  const btVector3 from = toBt(ray.origin);
  const btVector3 to = toBt(ray.origin + dir * reach);
  RayCandidates candidates(*this, query, ignore, from, to);
  world_->getBroadphase()->rayTest(from, to, candidates);
  const Nearest& n = candidates.nearest();
  if (!n.collider) return false;
  hit.point = fromBt(from.lerp(to, n.fraction));
  hit.normal = glm::normalize(fromBt(n.normal));
  // The direction was normalised, so a fraction of the reach converts straight to metres: 0.2 of a
  // 50 m reach is 10 m, however long the caller's direction was.
  hit.distance = n.fraction * reach;
  hit.collider = Ref<Collider>(n.collider->owner);
  hit.rigidBody = Ref<RigidBody>(n.collider->body ? n.collider->body->owner : nullptr);
  return true;
}

}  // namespace engine::detail
