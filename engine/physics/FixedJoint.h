#pragma once
// A joint that holds this body to the connected body (or the world) as it was when the joint
// took hold: neither moves nor turns against the other. Glue that can break (`breakForce`).
// The axes are not used.

#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
 public:
  static void reflect(Reflector<FixedJoint>& r) { reflectJoint(r); }

 private:
  void build(detail::JointBuild& build) const override;
  void tune(detail::JointRecord&, float) override {}
};

}  // namespace engine
