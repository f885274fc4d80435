/*
 * Runs two lists of configured calls, one for triggers and one for collisions, each guarded by its
 * own flag. An accepted contact clears the flag, and a delayed reset sets it again after 3
 * seconds, so the two kinds never block each other.
 */
#include "ride/CollisionAndTriggerHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace ride {

void CollisionAndTriggerHandler::reflect(engine::Reflector<CollisionAndTriggerHandler>& r) {
  r.field("isDestroyAfterCollision", &CollisionAndTriggerHandler::isDestroyAfterCollision)
      .field("collisionCallBack", &CollisionAndTriggerHandler::collisionCallBack)
      .field("isDestroyAfterTrigger", &CollisionAndTriggerHandler::isDestroyAfterTrigger)
      .field("triggerCallBack", &CollisionAndTriggerHandler::triggerCallBack)
      .field("comparingTag", &CollisionAndTriggerHandler::comparingTag)
      .field("isCollisionToBeCalled", &CollisionAndTriggerHandler::isCollisionToBeCalled)
      .field("isTriggerToBeCalled", &CollisionAndTriggerHandler::isTriggerToBeCalled)
      .operation("resetTriggerBool", &CollisionAndTriggerHandler::resetTriggerBool)
      .operation("resetColliderBool", &CollisionAndTriggerHandler::resetColliderBool);
}

void CollisionAndTriggerHandler::onTriggerEnter(engine::Collider& other) {
  // The tag must match in full, and contacts that come while the flag is down are dropped, not
  // queued.
  if (other.object().tag() != comparingTag || !isTriggerToBeCalled) return;
  engine::Log::info("Trigger Called");
  // Cleared before the calls run, so a call that leads to another entry cannot start the list
  // again.
  isTriggerToBeCalled = false;
  invoke("resetTriggerBool", 3.0f);
  for (const engine::OperationBinding& call : triggerCallBack) call.invoke();
  // Removes this component only, which ends its collision handling as well.
  if (isDestroyAfterTrigger) world().destroy(*this);
}

void CollisionAndTriggerHandler::onCollisionEnter(const engine::Collision& contact) {
  if (contact.object().tag() != comparingTag || !isCollisionToBeCalled) return;
  engine::Log::info("Collision called");
  isCollisionToBeCalled = false;
  for (const engine::OperationBinding& call : collisionCallBack) call.invoke();
  invoke("resetColliderBool", 3.0f);
  // The calls have run by now, so removal does not cut the list short.
  if (isDestroyAfterCollision) world().destroy(*this);
}

void CollisionAndTriggerHandler::resetTriggerBool() { isTriggerToBeCalled = true; }

void CollisionAndTriggerHandler::resetColliderBool() { isCollisionToBeCalled = true; }

}  // namespace ride
