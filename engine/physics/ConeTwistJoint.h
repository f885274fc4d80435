#pragma once
// A ball joint with limits, for a ragdoll's shoulders and hips: this body's `axis` may swing
// within a cone about where it rests (an ellipse: `swingLimit1` towards `secondaryAxis`,
// `swingLimit2` towards the third axis, axis × secondaryAxis) and twist about itself up to
// `twistLimit` either way.

#include "engine/physics/Joint.h"

namespace engine {

class ConeTwistJoint : public Joint {
 public:
  float swingLimit1 = 45.0f;  // degrees either way, 0..180
  float swingLimit2 = 45.0f;  // degrees either way, 0..180
  float twistLimit = 45.0f;   // degrees either way, 0..180

  static void reflect(Reflector<ConeTwistJoint>& r);

 private:
  void build(detail::JointBuild& build) const override;
  void tune(detail::JointRecord& record, float dt) override;
};

}  // namespace engine
