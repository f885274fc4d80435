#pragma once
// A wheel for ground vehicles, on a child object of a rigid body. Each physics step it probes
// the ground with a ray along its object's down direction from `center`, over suspension
// distance + radius; on ground the suspension pushes the body up, and the tyre's forward and
// sideways grip push it along the ground, limited by the friction curves times the load.
//
// Suspension: compression c runs from 0 (fully extended) to `suspensionDistance` (fully
// compressed). The spring pushes with spring × (c − targetPosition × suspensionDistance) plus
// damper × (compression speed), never pulling; at full compression a hard stop holds the body.
// So a body resting on its wheels settles where the springs carry its weight:
// c = targetPosition × suspensionDistance + load / spring.
//
// Drive: motor torque spins the wheel (inertia ½ × mass × radius²), brake torque holds it;
// the tyre's grip couples the wheel's spin and the ground speed. Steer angle turns the rolling
// direction about the wheel's up axis. Grip forces act at `forceAppPointDistance` above the
// contact point along the suspension axis.

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class WheelCollider : public Component {
 public:
  WheelCollider() = default;
  ~WheelCollider() override;

  static void reflect(Reflector<WheelCollider>& r);

  // Tuning (scene data) and inputs (the vehicle's step). Read at each physics step.
  Vec3 center{0.0f};                // local, metres: the wheel's centre at full compression
  float radius = 0.5f;              // metres, > 0
  float suspensionDistance = 0.3f;  // metres, >= 0
  JointSpring suspensionSpring{};
  float mass = 20.0f;                  // kilograms, > 0: sets the wheel's spin inertia
  float forceAppPointDistance = 0.0f;  // metres above the contact point
  WheelFrictionCurve forwardFriction{};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0.0f;  // newton-metres; positive drives forward
  float brakeTorque = 0.0f;  // newton-metres, >= 0
  float steerAngle = 0.0f;   // degrees about the wheel's up axis; positive turns right

  // Read-outs of the last physics step.
  float rpm() const { return rpm_; }  // revolutions per minute, positive rolling forward
  bool isGrounded() const { return grounded_; }
  // The ground contact of the last step; false (and `hit` untouched) in the air.
  bool getGroundHit(WheelHit& hit) const;
  float compression() const { return compression_; }  // metres, 0..suspensionDistance
  // Where the wheel is drawn: its centre (metres, world) and its rotation (steer and spin).
  void getWorldPose(Vec3& position, Quat& rotation) const;
  RigidBody* attachedRigidBody() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class detail::PhysicsScene;
  PhysicsWorld* world_ = nullptr;
  RigidBody* body_ = nullptr;  // valid while registered; the scene drops wheels whose body leaves
  // Step state.
  float omega_ = 0.0f;      // radians per second
  float spinAngle_ = 0.0f;  // degrees
  float rpm_ = 0.0f;
  bool grounded_ = false;
  float compression_ = 0.0f;
  float lastCompression_ = -1.0f;  // negative: no previous contact
  WheelHit hit_{};
  bool warned_ = false;
};

}  // namespace engine
