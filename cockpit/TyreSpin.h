#pragma once
// Spins a tyre model about its own x axis after every frame's updates.

#include "engine/core/Component.h"

namespace cockpit {

class TyreSpin : public engine::Component {
 public:
  float speed = 50.0f;  // degrees per second per unit of x
  float angle = 90.0f;  // kept for the scene data; unused
  float x = 0.0f;
  float y = 0.0f;  // unused
  float z = 0.0f;  // unused

  void lateUpdate() override;

  static void reflect(engine::Reflector<TyreSpin>& r);
};

}  // namespace cockpit
