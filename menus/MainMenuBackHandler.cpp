#include "menus/MainMenuBackHandler.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "menus/ExitDialogueToggle.h"

namespace menus {

void MainMenuBackHandler::reflect(engine::Reflector<MainMenuBackHandler>& r) {
  r.field("ExitDialogue", &MainMenuBackHandler::ExitDialogue)
      .field("ExitDialogueInstance", &MainMenuBackHandler::ExitDialogueInstance);
}

void MainMenuBackHandler::update() {
  if (!input().backPressed()) return;
  // The copy goes where the template stands, so it is laid out on the same canvas; the template
  // itself stays hidden.
  toggleExitDialogue(*this, ExitDialogue, ExitDialogueInstance,
                     ExitDialogue ? ExitDialogue->transform().parent() : nullptr);
}

}  // namespace menus
