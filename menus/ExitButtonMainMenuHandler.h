#pragma once
// The main menu's exit dialogue: while it is open the menu almost stands still; "no" closes it,
// "yes" quits the game.
//
// A copied template's buttons keep their bindings on the template, so the dialogue wires its
// own buttons (found by reference, which the copy points at itself) when it is made.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace menus {

class ExitButtonMainMenuHandler : public engine::Component {
 public:
  static constexpr float kOpenTimeScale = 0.01f;

  engine::Ref<engine::Button> NoButton;
  engine::Ref<engine::Button> YesButton;

  void awake() override;
  void ExitGameplayNoPressed();
  void ExitGameplayYesPressed();

  static void reflect(engine::Reflector<ExitButtonMainMenuHandler>& r);
};

}  // namespace menus
