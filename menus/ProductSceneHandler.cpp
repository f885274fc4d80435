/*
 * Looks up the scene to return to at the moment of the press, so whatever opens the product screen
 * must have stored ProductBackScene before.
 */
#include "menus/ProductSceneHandler.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsService.h"
#include "menus/TOLVApplication.h"

namespace menus {

void ProductSceneHandler::reflect(engine::Reflector<ProductSceneHandler>& r) {
  r.operation("StoreBackPressed", &ProductSceneHandler::StoreBackPressed);
}

void ProductSceneHandler::StoreBackPressed() {
  TOLVApplication::LoadLevel(
      engine(), engine::SettingsService::of(engine()).getString(core::StoreKeys::ProductBackScene));
}

}  // namespace menus
