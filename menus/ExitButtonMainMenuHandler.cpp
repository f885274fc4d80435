/*
 * Slows time while the dialogue is open and connects its two buttons to the methods that end it.
 * Both ways out restore full speed, then either destroy the dialogue's object or quit the engine.
 */
#include "menus/ExitButtonMainMenuHandler.h"

#include "ads/AdInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace menus {

void ExitButtonMainMenuHandler::reflect(engine::Reflector<ExitButtonMainMenuHandler>& r) {
  r.field("NoButton", &ExitButtonMainMenuHandler::NoButton)
      .field("YesButton", &ExitButtonMainMenuHandler::YesButton)
      .operation("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed)
      .operation("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
}

void ExitButtonMainMenuHandler::awake() {
  // Slowed to a hundredth rather than stopped: one real second moves game time on by 0.01 seconds.
  time().timeScale = kOpenTimeScale;
  ads::AdInitializer::ShowMainMenuExitDialogueAdd();
  engine::Log::info("Exit Dialogue");
  // The listeners capture this reference instead of a bare pointer and test it at each click, so a
  // click after the component is gone does nothing.
  const engine::Ref<ExitButtonMainMenuHandler> self(this);
  if (NoButton)
    NoButton->onClick.addListener([self] {
      if (self) self->ExitGameplayNoPressed();
    });
  if (YesButton)
    YesButton->onClick.addListener([self] {
      if (self) self->ExitGameplayYesPressed();
    });
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
  time().timeScale = 1.0f;
  world().destroy(object());
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
  time().timeScale = 1.0f;
  engine::Log::info("Quting Application");
  engine().quit();
}

}  // namespace menus
