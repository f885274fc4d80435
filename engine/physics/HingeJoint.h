#pragma once
// A joint that lets this body turn about `axis` only, like a door on its hinge or a knee. It can
// stop the turn at limits and drive it with a motor. Angles are measured from the rest pose:
// how far this body has turned about `axis` relative to the connected body (or the world),
// positive the way a positive rotation about `axis` turns. (`secondaryAxis` is not used.)

#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  float minAngle = -90.0f;  // degrees, -180..180
  float maxAngle = 90.0f;   // degrees, minAngle..180
  bool useMotor = false;
  float motorSpeed = 0.0f;   // degrees per second the motor turns this body about `axis`
  float motorTorque = 0.0f;  // the most the motor may use to get there, newton-metres, >= 0

  // The angle now, degrees (0 while the joint does not hold).
  float angle() const;

  static void reflect(Reflector<HingeJoint>& r);

 private:
  void build(detail::JointBuild& build) const override;
  void tune(detail::JointRecord& record, float dt) override;
};

}  // namespace engine
