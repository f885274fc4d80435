#pragma once
// A traffic vehicle: drives straight ahead along its own z at its own speed and spins its
// wheels. Its body is frozen, so the physics only reports its contacts. It removes itself when it
// touches another traffic vehicle, and half a second after it left every camera's view; the
// bicycle's crash stops it ("StopCar").

#include <vector>

#include "engine/core/Component.h"

namespace ride {

class trafficCar : public engine::Component {
 public:
  float speed = 0.0f;                        // metres per second along its own z
  std::vector<engine::ObjectRef> wheelObjs;  // spun about their own x
  float wheelTurnSpeed = 0.0f;               // a wheel turns 2 × this many degrees per second
  engine::ObjectRef thisTrans;

  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& contact) override;
  void onBecameInvisible() override;

  void StopCar();

  static void reflect(engine::Reflector<trafficCar>& r);
};

}  // namespace ride
