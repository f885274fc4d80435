/*
 * Polls the digit keys each frame and presses the switch at the same place in the list when its
 * key goes down.
 */
#include "cockpit/DashBoardKeys.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace cockpit {

void DashBoardKeys::reflect(engine::Reflector<DashBoardKeys>& r) {
  r.field("switches", &DashBoardKeys::switches);
}

void DashBoardKeys::update() {
  const engine::Input& in = input();
  // Entries past the ninth have no key. An empty entry keeps its number, so later keys do not
  // shift.
  const int count = std::min(static_cast<int>(switches.size()), kMaxSwitches);
  for (int i = 0; i < count; ++i) {
    const auto key = static_cast<engine::Key>(static_cast<int>(engine::Key::Num1) + i);
    if (in.getKeyDown(key) && switches[static_cast<std::size_t>(i)])
      switches[static_cast<std::size_t>(i)]->press();
  }
}

}  // namespace cockpit
