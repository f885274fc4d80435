/*
 * Hands each public physics call on to the one PhysicsScene that the world owns, converting
 * gravity between the engine's vectors and Bullet's. The ray casts differ only in how they build
 * the ray and the query; they end in the same scene call with no object to ignore. The few results
 * worked out here belong to the plain value types: the objects behind a hit or contact, and the
 * tyre's grip.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Object* RaycastHit::object() const {
  Collider* c = collider.get();
  return c ? &c->object() : nullptr;
}

Object& Collision::object() const { return collider->object(); }

// Slip counts by size, so both directions grip alike. On the default curve a slip of 0.6 gives t =
// (0.6 - 0.4) / 0.4 = 0.5 and a grip of 1 - 0.5 × 0.5 = 0.75.
float WheelFrictionCurve::evaluate(float slipSpeed) const {
  const float s = std::fabs(slipSpeed);
  // Holds from asymptoteSlip on, and straight after extremumSlip when the two slips are equal,
  // which keeps the division below away from a zero width.
  float value = asymptoteValue;
  if (s <= extremumSlip) {
    value = extremumValue;
  } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
    const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    value = extremumValue + (asymptoteValue - extremumValue) * t;
  }
  return std::max(0.0f, value * stiffness);
}

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : scene_(std::make_unique<detail::PhysicsScene>(settings)) {}
// Defaulted here because unique_ptr needs the complete PhysicsScene type to delete it, and the
// header only declares it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return detail::fromBt(scene_->world().getGravity()); }
void PhysicsWorld::setGravity(const Vec3& g) { scene_->world().setGravity(detail::toBt(g)); }

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, const RayQuery& query) const {
  return scene_->raycast(ray, hit, query, nullptr);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           unsigned layerMask) const {
  RayQuery q;
  q.maxDistance = maxDistance;
  q.layerMask = layerMask;
  return scene_->raycast(Ray{origin, direction}, hit, q, nullptr);
}

bool PhysicsWorld::raycastFromScreen(const ViewFrustum& camera, Vec2 screenPoint, Vec2 screenSize,
                                     RaycastHit& hit, const RayQuery& query) const {
  return scene_->raycast(rayFromScreenPoint(camera, screenPoint, screenSize), hit, query, nullptr);
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  scene_->ignoreLayerCollision(layerA, layerB, ignore);
}

bool PhysicsWorld::isLayerCollisionIgnored(int layerA, int layerB) const {
  return scene_->layerCollisionIgnored(layerA, layerB);
}

long long PhysicsWorld::stepCount() const { return scene_->stepCount(); }

void PhysicsWorld::physicsStep(float fixedDeltaTime) { scene_->step(fixedDeltaTime); }
void PhysicsWorld::afterFixedSteps(float alpha) { scene_->interpolate(alpha); }

void PhysicsWorld::sceneUnloaded() { scene_->forgetDeparted(); }

}  // namespace engine
