#pragma once
// The main menu's back key: opens the exit dialogue, or closes it when it is open.

#include "engine/core/Component.h"

namespace menus {

class MainMenuBackHandler : public engine::Component {
 public:
  engine::ObjectRef ExitDialogue;          // the dialogue's template (kept hidden)
  engine::ObjectRef ExitDialogueInstance;  // the open dialogue, or none

  void update() override;

  static void reflect(engine::Reflector<MainMenuBackHandler>& r);
};

}  // namespace menus
