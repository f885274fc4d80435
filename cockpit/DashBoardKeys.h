#pragma once
// The dashboard's switches on a keyboard: keys 1, 2, 3, ... press the switches in the order
// they are listed (left to right on the dashboard). A key presses its switch as a click does,
// so a switch that is locked (the indicators while the hazard lights run) stays locked.
// It sits on the dashboard, so the keys work only while the handlebar view shows it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace cockpit {

class DashBoardKeys : public engine::Component {
 public:
  static constexpr int kMaxSwitches = 9;  // keys 1 to 9

  std::vector<engine::Ref<engine::Button>> switches;  // pressed by keys 1, 2, ... in this order

  void update() override;

  static void reflect(engine::Reflector<DashBoardKeys>& r);
};

}  // namespace cockpit
