/*
 * Locks or opens a level button through one flag in setOpen, so the button, the toggle and the
 * lock picture change together.
 */
#include "menus/LevelSelectionButton.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace menus {

void LevelSelectionButton::reflect(engine::Reflector<LevelSelectionButton>& r) {
  r.field("Lock", &LevelSelectionButton::Lock)
      .field("t", &LevelSelectionButton::t)
      .operation("LockButton", &LevelSelectionButton::LockButton)
      .operation("UnlockButton", &LevelSelectionButton::UnlockButton);
}

void LevelSelectionButton::LockButton() { setOpen(false); }

void LevelSelectionButton::UnlockButton() { setOpen(true); }

// Changes scene objects only and writes nothing to the settings store, so the caller has to supply
// the state.
void LevelSelectionButton::setOpen(bool open) {
  if (auto* button = object().getComponent<engine::Button>()) button->interactable = open;
  if (auto* toggle = object().getComponent<engine::Toggle>()) toggle->interactable = open;
  if (Lock) Lock->setActive(!open);
}

}  // namespace menus
