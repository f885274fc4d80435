#pragma once
// A spring between this object's rigid body and a connected body (or a fixed point in the
// world when there is none). The spring is slack while the anchors are between `minDistance`
// and `maxDistance` apart; beyond, it pulls (or pushes) with spring × overstretch plus damper ×
// the speed at which the anchors separate, solved inside the physics step (a spring too stiff
// for the step is softened so it cannot blow up). The bodies may turn freely. Used by the mouse
// drag tool: a kinematic dragger carries the joint and pulls the grabbed body along. The axes
// are not used: the spring acts along the line between the anchors.

#include "engine/physics/Joint.h"

namespace engine {

class SpringJoint : public Joint {
 public:
  float spring = 10.0f;      // newtons per metre, >= 0
  float damper = 0.2f;       // newton-seconds per metre, >= 0
  float minDistance = 0.0f;  // metres
  float maxDistance = 0.0f;  // metres, >= minDistance

  // The anchors' distance at the last step, metres.
  float currentDistance() const { return distance_; }

  static void reflect(Reflector<SpringJoint>& r);

 private:
  void build(detail::JointBuild& build) const override;
  void tune(detail::JointRecord& record, float dt) override;

  float distance_ = 0.0f;
};

}  // namespace engine
