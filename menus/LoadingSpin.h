#pragma once
// The menu's own loading panel: a button shows it over the menu (hiding the menu's parts) and
// a moment later leaves for the ride through the loading scene, or straight for the main menu.

#include <vector>

#include "engine/core/Component.h"

namespace menus {

class LoadingSpin : public engine::Component {
 public:
  static constexpr float kGamePlayDelay = 0.1f;  // seconds
  static constexpr float kMainMenuDelay = 0.3f;  // seconds

  engine::ObjectRef LoadingBg;
  std::vector<engine::ObjectRef> LoadingRawData;  // hidden while loading

  void start() override;
  void GamePlayLoading();
  void MainMenuLoading();
  void GamePlay();
  void MainMenu();

  static void reflect(engine::Reflector<LoadingSpin>& r);

 private:
  void showLoading();
};

}  // namespace menus
