#include "ride/skyFollow.h"

#include "engine/core/World.h"
#include "ride/GamePlayController.h"

namespace ride {

void skyFollow::reflect(engine::Reflector<skyFollow>& r) {
  r.field("thisTransform", &skyFollow::thisTransform)
      .field("targetTrans", &skyFollow::targetTrans)
      .field("offset", &skyFollow::offset);
}

void skyFollow::start() { thisTransform = object(); }

void skyFollow::lateUpdate() {
  if (GamePlayController::isGameEnded) return;
  if (!targetTrans) {
    // The bicycle is made by the ride at its start; pick it up once it is there.
    if (auto* ride = world().findObjectOfType<GamePlayController>(); ride && ride->playerObj)
      targetTrans = ride->playerObj;
    if (!targetTrans) return;
  }
  const engine::Vec3 t = targetTrans->transform().position();
  transform().setPosition({t.x + offset.x, offset.y, t.z + offset.z});
}

}  // namespace ride
