/*
 * Destroys the whole object, not just this component, on becoming invisible.
 */
#include "ride/Destroyer.h"

#include "engine/core/World.h"

namespace ride {

void Destroyer::onBecameInvisible() { world().destroy(object()); }

}  // namespace ride
