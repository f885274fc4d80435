#pragma once
// The physics bicycle's skid marks: in every physics step in which a wheel skids (see
// SkidRules.h) and touches the ground, a copy of the decal template is laid 2 cm above the
// contact point, turned to point at the previous mark, so a skid leaves a chain of marks. The
// front wheel's marks are narrower (the template's local width 0.6 instead of 1).
//
// Rear and front share the previous mark's place, and it is never reset: the first skidding
// step of a ride only records where it was, and a later skid's first mark points back to where
// the last one ended. The copies fade and remove themselves (skidMarksDestroy).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/physics/PhysicsTypes.h"

namespace bicycle {

class bicycle_code;

class skidMarks : public engine::Component {
 public:
  static constexpr float kLift = 0.02f;       // metres above the contact point
  static constexpr float kRearWidth = 1.0f;   // the template's local scale x under the rear wheel
  static constexpr float kFrontWidth = 0.6f;  // and under the front wheel

  engine::ObjectRef skidMarkDecal;  // the decal template (scene data)

  engine::Ref<bicycle_code> linkToBike;  // the simulation on the same object
  engine::WheelHit hit{};
  engine::Vec3 skidMarkPos{0.0f};
  engine::Vec3 lastSkidMarkPos{0.0f};  // zero until the first skidding step
  engine::Vec3 relativePos{0.0f};      // previous mark minus current mark
  engine::Quat rotationToLastSkidmark{1.0f, 0.0f, 0.0f, 0.0f};

  void start() override;
  void fixedUpdate() override;

  static void reflect(engine::Reflector<skidMarks>& r);

 private:
  // Places a mark at `contact` (unless it is the very first), then remembers it.
  void lay(const engine::Vec3& contact, float width);
};

}  // namespace bicycle
