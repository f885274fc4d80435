/*
 * Composes the text from prefix, slider value and postfix each time the component is enabled, and
 * does nothing if the text or slider is missing.
 */
#include "menus/SliderValueText.h"

#include "engine/core/Object.h"

namespace menus {

void SliderValueText::reflect(engine::Reflector<SliderValueText>& r) {
  r.field("Prefix", &SliderValueText::Prefix)
      .field("Postfix", &SliderValueText::Postfix)
      .field("T", &SliderValueText::T)
      .field("SliderValue", &SliderValueText::SliderValue);
}

void SliderValueText::awake() {
  // A text assigned beforehand is kept.
  if (!T) T = object().getComponent<engine::Text>();
}

void SliderValueText::onEnable() {
  if (!T || !SliderValue) return;
  T->text = Prefix + engine::detail::formatFloat(SliderValue->value()) + Postfix;
}

}  // namespace menus
