#pragma once
// Switches the on-screen controls between the button layout (the first one shown) and the two
// joysticks, bound to the two layout buttons.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bicycle {

class ChangeController : public engine::Component {
 public:
  engine::ObjectRef ButtonControls, JoystickControls, Buttons, Joysticks, WheelingButton;

  void start() override;
  void ButtonControlsOn();
  void JoystickControlsOn();

  static void reflect(engine::Reflector<ChangeController>& r);

 private:
  void show(bool buttons);
};

}  // namespace bicycle
