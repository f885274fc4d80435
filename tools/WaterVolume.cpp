/*
 * Forwards trigger enter and exit events as messages whose names are set per volume through
 * reflection. Both handlers share one helper, which picks the receiving object.
 */
#include "tools/WaterVolume.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace tools {
namespace {

void tell(engine::Collider& other, const std::string& message) {
  if (message.empty()) return;
  // The collider may sit on a child of the body, so parents are searched too; without a body, the
  // collider's own object gets the message.
  auto* body = other.object().getComponentInParent<engine::RigidBody>();
  (body ? body->object() : other.object()).sendMessage(message);
}

}  // namespace

void WaterVolume::reflect(engine::Reflector<WaterVolume>& r) {
  r.field("enterMessage", &WaterVolume::enterMessage).field("exitMessage", &WaterVolume::exitMessage);
}

void WaterVolume::onTriggerEnter(engine::Collider& other) { tell(other, enterMessage); }
void WaterVolume::onTriggerExit(engine::Collider& other) { tell(other, exitMessage); }

}  // namespace tools
