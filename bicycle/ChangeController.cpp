/*
 * Swaps the on-screen controls by activating one set of objects and deactivating the other; both
 * bound operations go through show(), while start() sets only the two layout roots.
 */
#include "bicycle/ChangeController.h"

#include "bicycle/MobileControlsButtons.h"
#include "engine/core/Object.h"

namespace bicycle {

void ChangeController::reflect(engine::Reflector<ChangeController>& r) {
  r.field("ButtonControls", &ChangeController::ButtonControls)
      .field("JoystickControls", &ChangeController::JoystickControls)
      .field("Buttons", &ChangeController::Buttons)
      .field("Joysticks", &ChangeController::Joysticks)
      .field("WheelingButton", &ChangeController::WheelingButton)
      .operation("ButtonControlsOn", &ChangeController::ButtonControlsOn)
      .operation("JoystickControlsOn", &ChangeController::JoystickControlsOn);
}

// ButtonControls, JoystickControls and WheelingButton keep their own active state until the first
// switch.
void ChangeController::start() {
  if (Joysticks) Joysticks->setActive(false);
  if (Buttons) Buttons->setActive(true);
}

// References left unset are skipped, so a scene may bind only some of the five.
void ChangeController::show(bool buttons) {
  auto set = [](const engine::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
  };
  set(Buttons, buttons);
  set(Joysticks, !buttons);
  set(ButtonControls, buttons);
  set(JoystickControls, !buttons);
  set(WheelingButton, buttons);
  // Disabled along with its buttons, so that its update() does not compete with the joysticks for
  // the control values.
  if (auto* layout = object().getComponent<MobileControlsButtons>()) layout->setEnabled(buttons);
}

void ChangeController::ButtonControlsOn() {
  show(true);
  engine::Log::info("Contols changed to Buttons.");
}

void ChangeController::JoystickControlsOn() {
  show(false);
  engine::Log::info("Contols changed to Joystick.");
}

}  // namespace bicycle
