/*
 * Instance() finds or makes the object, while awake() decides which copy stays, and onDestroy()
 * frees the place.
 */
#include "ads/VexaSingleton.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace ads {

VexaSingleton& VexaSingleton::Instance(engine::World& world) {
  if (instance_ != nullptr) return *instance_;
  // An object may exist whose awake() has not yet run, so instance_ alone is not enough.
  if (auto* found = world.findObjectOfType<VexaSingleton>(true)) return *found;
  return *world.createObject("VexaSingleton").addComponent<VexaSingleton>();
}

void VexaSingleton::awake() {
  if (instance_ != nullptr && instance_ != this) {
    world().destroy(object());
    return;
  }
  instance_ = this;
  world().keepAcrossLoads(object());
  engine::Log::info("This Will Get Called One Time Only, No Matter What Happens");
}

void VexaSingleton::onDestroy() {
  // A destroyed duplicate must not clear the survivor's pointer.
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace ads
