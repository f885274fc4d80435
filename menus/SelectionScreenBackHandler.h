#pragma once
// The back key of the level-selection screen: straight back to the main menu.

#include <string>

#include "engine/core/Component.h"

namespace menus {

class SelectionScreenBackHandler : public engine::Component {
 public:
  std::string MainMenuSceneName = "MainMenu";

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<SelectionScreenBackHandler>& r);
};

}  // namespace menus
