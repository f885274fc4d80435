#pragma once
// Turns its object slowly around a point, about the world's up axis, facing along the orbit:
// the slow circling view of a showroom.

#include "engine/core/Component.h"

namespace ride {

class showcasecam : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 20.0f;

  engine::ObjectRef rotationPoint;

  void update() override;

  static void reflect(engine::Reflector<showcasecam>& r);
};

}  // namespace ride
