/*
 * Looks up the scene name saved before the store was opened and hands it to LoadLevel.
 */
#include "menus/StoreSceneHandler.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsService.h"
#include "menus/TOLVApplication.h"

namespace menus {

void StoreSceneHandler::reflect(engine::Reflector<StoreSceneHandler>& r) {
  r.operation("StoreBackPressed", &StoreSceneHandler::StoreBackPressed);
}

// An empty stored name ends at the main menu, through storedTargetScene.
void StoreSceneHandler::StoreBackPressed() {
  TOLVApplication::LoadLevel(
      engine(), engine::SettingsService::of(engine()).getString(core::StoreKeys::StoreBackScene));
}

}  // namespace menus
