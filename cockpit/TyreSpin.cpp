/*
 * Turns the object by x times speed degrees a second: x 2 at speed 50 gives 100, and x 0 leaves it
 * still.
 */
#include "cockpit/TyreSpin.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace cockpit {

void TyreSpin::reflect(engine::Reflector<TyreSpin>& r) {
  r.field("angle", &TyreSpin::angle)
      .field("y", &TyreSpin::y)
      .field("z", &TyreSpin::z)
      .field("speed", &TyreSpin::speed)
      .field("x", &TyreSpin::x);
}

void TyreSpin::lateUpdate() {
  transform().rotate(engine::Vec3(x, 0.0f, 0.0f) * speed * time().deltaTime, engine::Space::Self);
}

}  // namespace cockpit
