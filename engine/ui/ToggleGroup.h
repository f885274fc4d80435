#pragma once
// Toggles that exclude each other: the toggles whose `group` is this one. At most one is on;
// unless `allowSwitchOff`, exactly one is (the first of them is turned on at start when none is).

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The group's toggles on active objects, in scene order.
  std::vector<Toggle*> toggles() const;
  Toggle* firstActiveToggle() const;  // the first one on, or null
  bool anyTogglesOn() const { return firstActiveToggle() != nullptr; }
  bool anyOtherOn(const Toggle& toggle) const;
  void setAllTogglesOff(bool notify = true);

  // Called by a toggle that turned on: every other one turns off.
  void notifyToggleOn(Toggle& toggle, bool notify);
  // Makes sure one is on when the group requires it.
  void ensureValidState();

  void start() override { ensureValidState(); }

  static void reflect(Reflector<ToggleGroup>& r) { r.field("allowSwitchOff", &ToggleGroup::allowSwitchOff); }
};

}  // namespace engine
