/*
 * Turns pointer events into two flags, pressed_ and hovered_, and derives the control's state from
 * them whenever it is asked for. The events change no visuals themselves: refresh reads the state
 * and sets the target graphic's tint and, for an image, its picture. Derived controls that
 * override refresh or onDisable call these versions to keep that working.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::isInteractable() const {
  if (!interactable) return false;
  const RectTransform* r = object().getComponent<RectTransform>();
  // Without a RectTransform there are no groups to ask, so the control's own flag decides.
  return !r || r->groupsInteractable();
}

// The order sets the priority: disabled hides a press, and a press hides the hover, so a held
// control stays pressed when the pointer slides off it.
SelectionState Selectable::state() const {
  if (!isInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return object().getComponent<Graphic>();
}

void Selectable::onPointerDown(PointerEvent&) {
  if (isInteractable()) pressed_ = true;
}
// Clears the press even when the control stopped being interactable meanwhile, so it does not
// reappear as pressed later.
void Selectable::onPointerUp(PointerEvent&) { pressed_ = false; }
void Selectable::onPointerEnter(PointerEvent&) { hovered_ = true; }
void Selectable::onPointerExit(PointerEvent&) { hovered_ = false; }
void Selectable::onDisable() { pressed_ = hovered_ = false; }

void Selectable::refresh(UiSystem&) {
  Graphic* g = graphic();
  if (!g) return;
  Color c = colors.normalColor;
  std::shared_ptr<Texture> picture;
  switch (state()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      picture = spriteState.highlightedSprite;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      picture = spriteState.pressedSprite;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      picture = spriteState.disabledSprite;
      break;
  }
  if (auto* image = dynamic_cast<Image*>(g)) {
    // The normal picture is whatever the image shows while no state picture is on it, so code
    // that changes the image's picture between presses keeps its change.
    if (!swapped_) normalSprite_ = image->sprite;
    if (picture) {
      image->sprite = picture;
      swapped_ = true;
    } else if (swapped_) {
      image->sprite = normalSprite_;
      swapped_ = false;
    }
  }
  // Alpha is multiplied too, and each channel stops at 1: a disabled alpha of 128/255 with a
  // multiplier of 2 comes out fully opaque.
  const float m = std::clamp(colors.colorMultiplier, 1.0f, 5.0f);
  g->setTint(
      {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)});
}

}  // namespace engine
