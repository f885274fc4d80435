/*
 * Turns a click into onClick, only while active, enabled and interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::onPointerClick(PointerEvent&) { press(); }

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.invoke();
}

}  // namespace engine
