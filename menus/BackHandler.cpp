/*
 * Shows the ad banner when the menu scene starts, then polls the back key each frame and loads
 * BackSceneName through goBack, a free function so that code outside this class can share it.
 */
#include "menus/BackHandler.h"

#include "ads/AdInitializer.h"

#include "engine/core/Engine.h"

namespace menus {

void BackHandler::reflect(engine::Reflector<BackHandler>& r) {
  r.field("BackSceneName", &BackHandler::BackSceneName);
}

void goBack(engine::Engine& engine, const std::string& scene) {
  engine::Log::info("selectionscene Back1 ");
  engine.scenes().load(scene);
  engine::Log::info("selectionscene Back 2");
}

void BackHandler::start() { ads::AdInitializer::ShowBannerView(); }

void BackHandler::update() {
  if (input().backPressed()) goBack(engine(), BackSceneName);
}

}  // namespace menus
