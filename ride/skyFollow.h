#pragma once
// Keeps a sky or background object at a fixed offset from the bicycle, after all updates,
// until the ride ends.

#include "engine/core/Component.h"

namespace ride {

class skyFollow : public engine::Component {
 public:
  engine::ObjectRef targetTrans;  // the bicycle; taken from the ride controller when unset
  engine::Vec3 offset{0.0f};      // metres: x and z from the bicycle, y absolute
  engine::ObjectRef thisTransform;

  void start() override;
  void lateUpdate() override;

  static void reflect(engine::Reflector<skyFollow>& r);
};

}  // namespace ride
