#pragma once
// The earlier main-menu panel: its Play opens the earlier bus garage, its settings open the
// settings panel, and its balance is the earlier garage's own "BusTotalCoins".

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace menus {

class MainMenu : public engine::Component {
 public:
  engine::ObjectRef BusSelection, EnvSelection, blackOut, Loading, SettingController;
  engine::Ref<engine::Text> TotalCoins;

  void start() override;
  void PlayClick();
  void SettingClick();
  void MoreAppsClick();

  static void reflect(engine::Reflector<MainMenu>& r);
};

}  // namespace menus
