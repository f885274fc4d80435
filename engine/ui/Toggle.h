#pragma once
// An on/off switch: a click flips it (while interactable) and `onValueChanged` fires with the
// new state. `graphic` (the check mark) shows only while it is on. In a toggle group, turning
// one on turns the others off, and unless the group allows none, the one that is on stays on.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  Toggle() = default;

  Ref<Graphic> graphic;  // shown while on
  Ref<ToggleGroup> group;
  UiAction<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the state (as the group allows); `notify` false changes it silently.
  void setIsOn(bool on, bool notify = true);
  // Only the state, no group rules (used by the group itself).
  void setStateRaw(bool on, bool notify);

  void onPointerClick(PointerEvent& event) override;
  void refresh(UiSystem& system) override;

  static void reflect(Reflector<Toggle>& r);

 private:
  bool isOn_ = false;
};

}  // namespace engine
