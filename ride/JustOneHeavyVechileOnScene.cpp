#include "ride/JustOneHeavyVechileOnScene.h"

#include "engine/core/Engine.h"
#include "ride/playerBIKEControl.h"

namespace ride {

void JustOneHeavyVechileOnScene::start() {
  if (!isHeavyVechileOnScene) {
    isHeavyVechileOnScene = true;
    holdsSlot_ = true;
  } else {
    world().destroy(object());
  }
}

void JustOneHeavyVechileOnScene::onBecameInvisible() {
  if (transform().position().z < playerBIKEControl::thisPosition.z) {
    world().destroy(object(), 1.0f);
    isHeavyVechileOnScene = false;
    holdsSlot_ = false;
  }
}

void JustOneHeavyVechileOnScene::onDestroy() {
  // Removed by a traffic contact, its own out-of-view timer or the end of the scene: without
  // this the slot would stay taken for the rest of the run and no heavy vehicle would ever
  // drive again, not even in later rides.
  if (holdsSlot_) isHeavyVechileOnScene = false;
  holdsSlot_ = false;
}

}  // namespace ride
