#pragma once
// Plain values the physics hands out and takes in: force modes, frozen axes, ray hits, contacts,
// wheel hits, friction curves and springs.

#include <array>
#include <cstdint>
#include <limits>

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {

class Collider;
class RigidBody;
class Object;
namespace detail {
class PhysicsScene;
}

// How a force or torque is applied.
enum class ForceMode {
  Force,           // newtons (newton-metres) over the physics step: mass matters
  Impulse,         // newton-seconds at once: mass matters
  Acceleration,    // metres per second squared over the step: mass ignored
  VelocityChange,  // metres per second at once: mass ignored
};

// Axes the physics may not move or turn a body along; the body's own step (and position
// writes) still may. A fully frozen body still collides and reports contacts.
enum RigidBodyConstraints : unsigned {
  kFreezeNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

inline constexpr unsigned kAllLayers = ~0u;
inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// What a ray cast found. Only valid when the cast returned true.
struct RaycastHit {
  Vec3 point{0.0f};       // world, metres
  Vec3 normal{0.0f};      // world, unit, facing the ray
  float distance = 0.0f;  // metres from the ray's origin
  Ref<Collider> collider;
  Ref<RigidBody> rigidBody;  // null for a collider without a body

  Object* object() const;  // the hit collider's object; null when it is gone
};

// Filters of a ray cast.
struct RayQuery {
  float maxDistance = kInfiniteDistance;  // metres
  unsigned layerMask = kAllLayers;        // bit n = objects on layer n are hit
  bool hitTriggers = true;                // trigger volumes are hit too
};

struct ContactPoint {
  Vec3 point{0.0f};         // world, metres
  Vec3 normal{0.0f};        // world, unit, from the other collider towards this one
  float separation = 0.0f;  // metres; negative when overlapping
};

// A contact between two colliders, seen from one side: everything refers to the other side.
// Passed to onCollisionEnter/Exit; the pointers are valid during the call only.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  RigidBody* rigidBody = nullptr;  // the other collider's body, null when static
  Vec3 relativeVelocity{0.0f};     // metres per second, the other side's minus this side's
  std::array<ContactPoint, 4> contacts{};
  int contactCount = 0;  // 0 on exit

  Object& object() const;  // the other collider's object
};

// A wheel collider's grip curve: the tyre grips up to `extremumValue` × load while the slip speed
// is at most `extremumSlip`; beyond it the grip falls linearly to `asymptoteValue` at
// `asymptoteSlip` and stays there. `stiffness` scales the whole curve (0 = no grip at all).
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;    // metres per second of slip
  float extremumValue = 1.0f;   // friction coefficient, >= 0
  float asymptoteSlip = 0.8f;   // metres per second of slip, >= extremumSlip
  float asymptoteValue = 0.5f;  // friction coefficient, >= 0
  float stiffness = 1.0f;       // multiplier, >= 0

  float evaluate(float slipSpeed) const;  // the friction coefficient at that slip, stiffness included
};

// A suspension spring: spring × (compression − target compression) + damper × compression speed.
struct JointSpring {
  float spring = 35000.0f;      // newtons per metre, >= 0
  float damper = 4500.0f;       // newton-seconds per metre, >= 0
  float targetPosition = 0.5f;  // 0 = relaxed fully extended .. 1 = relaxed fully compressed
};

// Where and how hard a wheel touches the ground.
struct WheelHit {
  Vec3 point{0.0f};           // world, metres: where the tyre meets the ground
  Vec3 normal{0.0f};          // world, unit: the ground's normal
  Vec3 forwardDir{0.0f};      // world, unit: the rolling direction on the ground
  Vec3 sidewaysDir{0.0f};     // world, unit: the wheel's sideways direction on the ground
  float force = 0.0f;         // newtons: the suspension's load
  float forwardSlip = 0.0f;   // metres per second: ground speed minus tyre surface speed
  float sidewaysSlip = 0.0f;  // metres per second: sideways ground speed
  Ref<Collider> collider;
};

}  // namespace engine
