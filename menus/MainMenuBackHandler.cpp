#include "menus/MainMenuBackHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace menus {

void MainMenuBackHandler::reflect(engine::Reflector<MainMenuBackHandler>& r) {
  r.field("ExitDialogue", &MainMenuBackHandler::ExitDialogue)
      .field("ExitDialogueInstance", &MainMenuBackHandler::ExitDialogueInstance);
}

void MainMenuBackHandler::update() {
  if (!input().backPressed()) return;
  engine::Log::info("Escape Button Pressed");
  if (ExitDialogueInstance) {
    time().timeScale = 1.0f;
    world().destroy(*ExitDialogueInstance);
    ExitDialogueInstance = nullptr;
    engine::Log::info("Destroy Exit Dialogue");
    return;
  }
  engine::Log::info("Instantiating Exit Dialogue");
  openDialogue();
}

void MainMenuBackHandler::openDialogue() {
  if (!ExitDialogue) {
    engine::Log::error("MainMenuBackHandler on \"{}\" has no exit dialogue to open", object().name());
    return;
  }
  // The copy goes where the template stands, so it is laid out on the same canvas; the template
  // itself stays hidden.
  engine::Object* dialogue = world().instantiate(*ExitDialogue, ExitDialogue->transform().parent());
  if (!dialogue) return;
  dialogue->setActive(true);
  ExitDialogueInstance = dialogue;
}

}  // namespace menus
