/*
 * Keeps a switch's state and passes changes through its group when that group is active; otherwise
 * the toggle stands alone. Clicks go through setIsOn, which applies the group's rules and leaves
 * storing and notifying to setStateRaw.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// The state is stored before listeners run, so they read the new value, and setting the same value
// again fires nothing.
void Toggle::setStateRaw(bool on, bool notify) {
  if (isOn_ == on) return;
  isOn_ = on;
  if (notify) onValueChanged.invoke(on);
}

void Toggle::setIsOn(bool on, bool notify) {
  ToggleGroup* g = group.get();
  if (g && g->isActiveAndEnabled()) {
    if (on) {
      // This toggle goes on first, so its listeners run while another one may still be on.
      setStateRaw(true, notify);
      g->notifyToggleOn(*this, notify);
      return;
    }
    // The last one on stays on unless the group allows none.
    if (isOn_ && !g->allowSwitchOff && !g->anyOtherOn(*this)) return;
  }
  setStateRaw(on, notify);
}

void Toggle::onPointerClick(PointerEvent&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

void Toggle::refresh(UiSystem& system) {
  Selectable::refresh(system);
  if (Graphic* check = graphic.get()) {
    Color t = check->tint();
    t.a = isOn_ ? 1.0f : 0.0f;
    check->setTint(t);
  }
}

void Toggle::reflect(Reflector<Toggle>& r) {
  r.base<Selectable>();
  r.field("graphic", &Toggle::graphic)
      .field("group", &Toggle::group)
      .field("isOn", &Toggle::isOn_)
      .field("onValueChanged", &Toggle::onValueChanged);
}

}  // namespace engine
