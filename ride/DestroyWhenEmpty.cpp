/*
 * Destroys the whole object once no living child is left; children already destroyed but still
 * listed count as gone.
 */
#include "ride/DestroyWhenEmpty.h"

#include "engine/core/World.h"

namespace ride {

void DestroyWhenEmpty::lateUpdate() {
  for (engine::Transform* child : transform().children())
    if (!child->object().isDestroyed()) return;
  world().destroy(object());
}

}  // namespace ride
