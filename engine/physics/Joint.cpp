/*
 * Registers a joint with the physics scene while it is enabled; the scene makes and releases the
 * constraint.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

// A record can exist without a constraint, while the joint waits for its bodies.
bool Joint::isHolding() const { return link_.record && link_.record->constraint; }

void Joint::onEnable() {
  link_.world = engine().system<PhysicsWorld>();
  if (!link_.world) {
    Log::warning("{} on \"{}\": there is no physics world; the joint does nothing", type().name,
                 object().name());
    return;
  }
  if (!object().getComponent<RigidBody>())
    Log::warning("{} on \"{}\": the object has no rigid body; the joint waits for one", type().name,
                 object().name());
  link_.world->scene().addJoint(*this);
}

void Joint::onDisable() {
  // Null when onEnable found no world, so nothing was added.
  if (link_.world) link_.world->scene().removeJoint(*this);
  link_.world = nullptr;
}

}  // namespace engine
