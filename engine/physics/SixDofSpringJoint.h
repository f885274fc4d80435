#pragma once
// A joint with a say on each of the six ways this body can move against the connected body (or
// the world): along and about the joint's three axes (x: `axis`, y: `secondaryAxis`, z: axis ×
// secondaryAxis), each measured from the rest pose. Per axis, a lower limit above the upper
// leaves the motion free, equal limits lock it, and otherwise it is kept between them. A spring
// on an axis pulls it back towards the rest pose, with its damper slowing the motion along it.
// Turning about y is best kept within -90..90 degrees.

#include "engine/physics/Joint.h"

namespace engine {

class SixDofSpringJoint : public Joint {
 public:
  Vec3 linearLowerLimit{0.0f};   // metres along x, y, z
  Vec3 linearUpperLimit{0.0f};   // metres
  Vec3 angularLowerLimit{0.0f};  // degrees about x, y, z
  Vec3 angularUpperLimit{0.0f};  // degrees
  Vec3 linearSpring{0.0f};       // newtons per metre, >= 0; 0: no spring on that axis
  Vec3 linearDamper{0.0f};       // newton-seconds per metre, >= 0
  Vec3 angularSpring{0.0f};      // newton-metres per radian, >= 0
  Vec3 angularDamper{0.0f};      // newton-metre-seconds per radian, >= 0

  static void reflect(Reflector<SixDofSpringJoint>& r);

 private:
  void build(detail::JointBuild& build) const override;
  void tune(detail::JointRecord& record, float dt) override;
};

}  // namespace engine
