/*
 * Polls the ad layer's shared initialized flag from the main menu's start and requests the ad once
 * the flag is set.
 */
#include "menus/MainMenuHandler.h"

#include "ads/AdInitializer.h"
#include "menus/TOLVApplication.h"

namespace menus {

void MainMenuHandler::reflect(engine::Reflector<MainMenuHandler>& r) {
  r.operation("TryGameStartedAd", &MainMenuHandler::TryGameStartedAd)
      .operation("LoadAdsTestSceneWithLoadingScreen", &MainMenuHandler::LoadAdsTestSceneWithLoadingScreen);
}

void MainMenuHandler::start() { TryGameStartedAd(); }

void MainMenuHandler::TryGameStartedAd() {
  if (ads::AdInitializer::initialized)
    ads::AdInitializer::ShowGameStartedAdd();
  else
    invoke("TryGameStartedAd", 1.0f);
}

void MainMenuHandler::LoadAdsTestSceneWithLoadingScreen() {
  TOLVApplication::LoadLevel(engine(), "AdsTestScene");
}

}  // namespace menus
