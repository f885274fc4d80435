#pragma once
// A volume beside a traffic vehicle: riding more than 10 metres through it scores a close call.

#include "engine/core/Component.h"

namespace ride {

class CloseCall : public engine::Component {
 public:
  engine::Vec3 entrancePoint{0.0f};  // where the bicycle entered, world metres

  static constexpr float kMinimumDistance = 10.0f;  // metres ridden inside to score

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
};

}  // namespace ride
