/*
 * Treats being enabled as a press of the store's back button; without a StoreSceneHandler in the
 * world nothing happens.
 */
#include "menus/StoreBackWhenShown.h"

#include "engine/core/World.h"
#include "menus/StoreSceneHandler.h"

namespace menus {

void StoreBackWhenShown::reflect(engine::Reflector<StoreBackWhenShown>&) {}

void StoreBackWhenShown::onEnable() {
  if (auto* handler = world().findObjectOfType<StoreSceneHandler>()) handler->StoreBackPressed();
}

}  // namespace menus
