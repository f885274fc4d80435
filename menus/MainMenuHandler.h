#pragma once
// Asks the ad layer for the game-started ad once the main menu is up and the ad layer has
// started (trying again each second until it has), and opens the ad test screen.

#include "engine/core/Component.h"

namespace menus {

class MainMenuHandler : public engine::Component {
 public:
  void start() override;
  void TryGameStartedAd();
  void LoadAdsTestSceneWithLoadingScreen();

  static void reflect(engine::Reflector<MainMenuHandler>& r);
};

}  // namespace menus
