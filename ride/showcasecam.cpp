/*
 * Circles the point's current position, read again each frame; scaling by frame time gives a full
 * circle in 18 seconds at any frame rate.
 */
#include "ride/showcasecam.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace ride {

void showcasecam::reflect(engine::Reflector<showcasecam>& r) {
  r.field("rotationPoint", &showcasecam::rotationPoint);
}

void showcasecam::update() {
  if (!rotationPoint) return;
  transform().rotateAround(rotationPoint->transform().position(), engine::axis::up,
                           kDegreesPerSecond * time().deltaTime);
}

}  // namespace ride
