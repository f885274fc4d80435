#pragma once
// The physics of one engine: Bullet's rigid-body world behind the engine's own types. Added to
// the engine once, before any scene is built:
//
//   engine.addSystem(std::make_unique<PhysicsWorld>());
//
// Rigid bodies, colliders, wheel colliders and joints find it through their engine when
// they are enabled. Each fixed step (0.02 s of scaled time, so none at time scale 0) it moves
// what the game moved, runs joints and wheels, steps Bullet once, writes the bodies' new places
// back to their transforms, then calls the trigger and contact handlers on the main thread.
//
// Trigger and contact notices: onTriggerEnter/Exit and onCollisionEnter/Exit go to the enabled
// components of both colliders' objects (and of the body's object when the collider sits on a
// child of it), once per entry and once per exit. A pair counts only when at least one side has
// a rigid body; two colliders without bodies never notice each other. Handlers may destroy
// objects, remove colliders or move things: notices are collected first, then delivered, each
// checked against its colliders still being there. A collider whose object a handler destroys
// leaves at once: both sides get their exit notice in that same step, and nothing enters it again
// before it is gone. A collider that is disabled or hidden leaves too, with exit notices at the
// next delivery. A collider destroyed outside a physics handler leaves silently at the end of
// the frame (its partners are told nothing: it no longer exists to be named).

#include <memory>

#include "engine/core/Engine.h"
#include "engine/math/ViewFrustum.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
class PhysicsScene;
}

struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};  // metres per second squared
  int solverIterations = 10;         // contact solver passes per step, >= 1
};

class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec3 gravity() const;
  void setGravity(const Vec3& gravity);

  // The nearest collider along the ray within the query's reach. A ray that starts inside a
  // collider does not hit that collider. False (and `hit` untouched) when nothing is hit.
  bool raycast(const Ray& ray, RaycastHit& hit, const RayQuery& query = {}) const;
  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float maxDistance = kInfiniteDistance, unsigned layerMask = kAllLayers) const;
  // The ray from a camera through a screen point (pixels, origin bottom-left), cast as above.
  bool raycastFromScreen(const ViewFrustum& camera, Vec2 screenPoint, Vec2 screenSize, RaycastHit& hit,
                         const RayQuery& query = {}) const;

  // The layer collision matrix. Colliders on two ignored layers (Object::layer, 0..31) pass
  // through each other unnoticed: no contacts, no trigger notices, and the pair never reaches
  // the exact tests, which is what makes it cheap. Symmetric; every pair of layers meets until
  // told otherwise. Pairs touching when their layers are parted end with exit notices at the
  // next step. A body meets others with the layers of its solid colliders; notices go by each
  // collider's own layer. Layers are read as pairs form: give objects their layer before their
  // colliders are enabled. Layers outside 0..31 are refused with a log line.
  void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool isLayerCollisionIgnored(int layerA, int layerB) const;

  // Steps done so far; handy for tests and the headless runner's trace.
  long long stepCount() const;

  void physicsStep(float fixedDeltaTime) override;
  void afterFixedSteps(float alpha) override;
  void sceneUnloaded() override;

  detail::PhysicsScene& scene() { return *scene_; }
  const detail::PhysicsScene& scene() const { return *scene_; }

 private:
  std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace engine
