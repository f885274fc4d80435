/*
 * Turns an object once at start; only the component is destroyed afterwards, the object stays.
 */
#include "ride/rockRotate.h"

#include "engine/core/Engine.h"

namespace ride {

void rockRotate::start() {
  transform().rotate(engine::axis::up, 10.0f * static_cast<float>(random().range(0, 36)),
                     engine::Space::Self);
  world().destroy(*this);
}

}  // namespace ride
