/*
 * Moves a vehicle by writing its transform, scaled by frame time: speed 10 covers 0.2 metres in a
 * 0.02 second frame. A body is ensured at start, and the contact and visibility callbacks end the
 * object's life.
 */
#include "ride/trafficCar.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/RigidBody.h"
#include "ride/TagTests.h"

namespace ride {

void trafficCar::reflect(engine::Reflector<trafficCar>& r) {
  r.field("thisTrans", &trafficCar::thisTrans)
      .field("speed", &trafficCar::speed)
      .field("wheelObjs", &trafficCar::wheelObjs)
      .field("wheelTurnSpeed", &trafficCar::wheelTurnSpeed)
      .operation("StopCar", &trafficCar::StopCar);
}

void trafficCar::start() {
  thisTrans = object();
  auto* body = object().getComponent<engine::RigidBody>();
  if (!body) body = object().addComponent<engine::RigidBody>();
  body->setConstraints(engine::kFreezeAll);
}

void trafficCar::update() {
  const float dt = time().deltaTime;
  transform().translate({0.0f, 0.0f, speed * dt}, engine::Space::Self);
  for (const engine::ObjectRef& wheel : wheelObjs)
    if (wheel)
      wheel->transform().rotate(engine::axis::right, 2.0f * wheelTurnSpeed * dt, engine::Space::Self);
}

void trafficCar::onCollisionEnter(const engine::Collision& contact) {
  // Destroys this vehicle, not the one it touched, which has to go through its own handler.
  if (tagContains(contact.object(), "traffic")) world().destroy(object());
}

void trafficCar::onBecameInvisible() { world().destroy(object(), 0.5f); }

// The wheels turn at their own rate, independent of speed, so both are zeroed.
void trafficCar::StopCar() {
  speed = 0.0f;
  wheelTurnSpeed = 0.0f;
}

}  // namespace ride
