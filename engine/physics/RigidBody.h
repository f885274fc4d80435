#pragma once
// A body the physics moves: gravity, forces, contacts and joints change its velocity, and each
// physics step writes its new place to the object's transform. The body's shape is made of the
// colliders on its object and on its children that have no body of their own.
//
// Writes: velocity, angular velocity, position and rotation may be set at any time (a position
// or rotation write, like moving the transform, places the body there at once). Moving the
// transform of a body moves it too. Forces and torques added with ForceMode::Force or
// Acceleration act during the next physics step only; Impulse and VelocityChange act at once.
//
// A kinematic body is moved only by the game (its transform or movePosition); it pushes
// others and reports triggers but is not pushed. Frozen axes (constraints) keep the physics from
// moving or turning the body along them; a fully frozen body stays put yet reports contacts.
//
// Drag slows the body by v' = v / (1 + drag × dt) each step (any value >= 0, as game tuning
// expects); angular speed is limited to `maxAngularVelocity`.

#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
class PhysicsScene;
}  // namespace detail

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  static void reflect(Reflector<RigidBody>& r);

  // Mass and its distribution.
  float mass() const { return mass_; }  // kilograms, > 0
  void setMass(float kilograms);
  // Centre of mass in the object's own axes, metres from its origin. Computed from the
  // colliders until set; setting it keeps the body where it is.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  // Principal moments of inertia about the centre of mass, kg·m², in the body's own axes.
  // Computed from the colliders (and mass) until set; once set it stays as set.
  Vec3 inertiaTensor() const;
  void setInertiaTensor(const Vec3& moments);
  void resetInertiaTensor();

  float drag() const { return drag_; }  // 1/s, >= 0
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }  // 1/s, >= 0 (0.05 by default)
  void setAngularDrag(float drag);
  float maxAngularVelocity() const { return maxAngularVelocity_; }  // radians per second (7)
  void setMaxAngularVelocity(float radiansPerSecond);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  bool isKinematic() const { return kinematic_; }
  void setIsKinematic(bool kinematic);
  unsigned constraints() const { return constraints_; }  // RigidBodyConstraints bits
  void setConstraints(unsigned constraints);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void setFreezeRotation(bool freeze);
  // Interpolation: between physics steps the object shows a pose between the last two steps'
  // (a step behind, but smooth when frames and steps do not line up).
  bool interpolate() const { return interpolate_; }
  void setInterpolate(bool on) { interpolate_ = on; }

  // Motion, in world space.
  Vec3 velocity() const;  // metres per second, of the centre of mass
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, about world axes
  void setAngularVelocity(const Vec3& w);
  Vec3 pointVelocity(const Vec3& worldPoint) const;
  Vec3 position() const;  // the object's origin, metres
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  // For kinematic bodies: where to be at the end of the next step (others are pushed along).
  void movePosition(const Vec3& p);
  void moveRotation(const Quat& q);

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

  // Sleep: once a body and every body it is joined to or rests on have stayed slower than
  // these for two seconds, they sleep until touched or woken. Metres and radians per second,
  // >= 0 (0.05 and 0.05 by default).
  float sleepVelocity() const { return sleepVelocity_; }
  float sleepAngularVelocity() const { return sleepAngularVelocity_; }
  void setSleepThresholds(float velocity, float angularVelocity);
  bool isSleeping() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

  detail::BodyRecord* record() const { return record_; }

 private:
  friend class detail::PhysicsScene;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  float sleepVelocity_ = 0.05f;
  float sleepAngularVelocity_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool interpolate_ = false;
  unsigned constraints_ = kFreezeNone;
  bool comSet_ = false;
  Vec3 com_{0.0f};
  bool inertiaSet_ = false;
  Vec3 inertia_{1.0f};
  // Motion asked for before the body is in the physics; handed over when it joins.
  Vec3 velocity_{0.0f};
  Vec3 angularVelocity_{0.0f};
  PhysicsWorld* world_ = nullptr;
  detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine
