/*
 * Switches off collisions between pairs of the ride's layers; among the three, traffic against
 * traffic is the one pairing left as it was.
 */
#include "content/scenes/RideLayers.h"

#include "engine/physics/PhysicsWorld.h"

namespace content {

void keepRideLayersApart(engine::PhysicsWorld& physics) {
  physics.ignoreLayerCollision(kTrafficLayer, kPickupLayer);
  physics.ignoreLayerCollision(kPickupLayer, kPickupLayer);
  physics.ignoreLayerCollision(kCloseCallLayer, kTrafficLayer);
  physics.ignoreLayerCollision(kCloseCallLayer, kCloseCallLayer);
  physics.ignoreLayerCollision(kCloseCallLayer, kPickupLayer);
}

}  // namespace content
