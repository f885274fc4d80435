#pragma once
// A small fish that swims round a circle in the tank until its hunter catches it: when the
// hunter's mouth comes within `catchDistance` while the hunter attacks (its animator's bool
// "Attack" is on), it hands itself to the hunter's "EatPrey" and stops swimming once held.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace tools {

class PreyFish : public engine::Component {
 public:
  engine::ObjectRef hunter;       // the object with the FishSimulator
  engine::ObjectRef hunterMouth;  // where the hunter bites
  engine::Vec3 centre{0.0f};      // of the swimming circle, world metres
  float radius = 2.0f;            // metres
  float speed = 1.0f;             // metres per second along the circle
  float phase = 0.0f;             // degrees round the circle at start
  float catchDistance = 0.6f;     // metres from the mouth

  void update() override;

  bool caught() const { return caught_; }

  static void reflect(engine::Reflector<PreyFish>& r);

 private:
  bool caught_ = false;
};

}  // namespace tools
