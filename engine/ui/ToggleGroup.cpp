/*
 * Finds its toggles by searching the world on each call instead of keeping a list, so a changed
 * `group` reference counts at once. Toggles call in from setIsOn, and the group answers through
 * setStateRaw, which does not call back into the group's rules.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : world().findObjectsOfType<Toggle>())
    if (t->group.get() == this) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::firstActiveToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

bool ToggleGroup::anyOtherOn(const Toggle& toggle) const {
  for (Toggle* t : toggles())
    if (t != &toggle && t->isOn()) return true;
  return false;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  for (Toggle* t : toggles()) t->setStateRaw(false, notify);
}

void ToggleGroup::notifyToggleOn(Toggle& toggle, bool notify) {
  for (Toggle* t : toggles())
    if (t != &toggle) t->setStateRaw(false, notify);
}

void ToggleGroup::ensureValidState() {
  if (allowSwitchOff || anyTogglesOn()) {
    // Two turned on in the scene data: keep the first.
    bool seen = false;
    for (Toggle* t : toggles()) {
      // Later ones go off with notification: off, on, on becomes off, on, off.
      if (t->isOn() && seen) t->setStateRaw(false, true);
      seen = seen || t->isOn();
    }
    return;
  }
  const std::vector<Toggle*> all = toggles();
  // Goes through setIsOn, so listeners hear of the default choice.
  if (!all.empty()) all.front()->setIsOn(true);
}

}  // namespace engine
