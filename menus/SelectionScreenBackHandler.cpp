/*
 * Requests the banner and the selection-screen ad once at start, then checks for the back key on
 * each update.
 */
#include "menus/SelectionScreenBackHandler.h"

#include "ads/AdInitializer.h"

#include "engine/core/Engine.h"
#include "menus/BackHandler.h"

namespace menus {

void SelectionScreenBackHandler::reflect(engine::Reflector<SelectionScreenBackHandler>& r) {
  r.field("MainMenuSceneName", &SelectionScreenBackHandler::MainMenuSceneName);
}

void SelectionScreenBackHandler::start() {
  ads::AdInitializer::ShowBannerView();
  ads::AdInitializer::ShowSelectionScreenEntredAd();
}

void SelectionScreenBackHandler::update() {
  // The target comes from a reflected field, so scene data can replace the default.
  if (input().backPressed()) goBack(engine(), MainMenuSceneName);
}

}  // namespace menus
