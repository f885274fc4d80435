/*
 * Holds the chosen index and whether the list is open, and works out where the option rows lie.
 * Clicks on the control toggle the list. refresh brings index, open state and caption back in line
 * with the options and the interactable state, which can change without a call here.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::setValue(int index, bool notify) {
  // With no options, last is 0, so the index settles at 0 rather than going negative.
  const int last = std::max(static_cast<int>(options.size()) - 1, 0);
  index = std::clamp(index, 0, last);
  if (index == value_) return;
  value_ = index;
  if (notify) onValueChanged.invoke(index);
}

void Dropdown::show() {
  if (isInteractable() && !options.empty()) expanded_ = true;
}
void Dropdown::hide() { expanded_ = false; }
void Dropdown::onDisable() {
  Selectable::onDisable();
  expanded_ = false;
}

Rect Dropdown::itemRect(int index) const {
  const RectTransform* rt = object().getComponent<RectTransform>();
  const Rect own = rt ? rt->rect() : Rect{};
  const float h = std::max(itemHeight, 1.0f);
  // Row 0 hangs directly under the control: with own.y -15 and h 30, row 0 starts at -45 and row 1
  // at -75.
  return {own.x, own.y - h * static_cast<float>(index + 1), own.width, h};
}

int Dropdown::itemAt(Vec2 screenPoint) const {
  const RectTransform* rt = object().getComponent<RectTransform>();
  Vec2 local;
  if (!rt || !rt->screenPointToLocalPoint(screenPoint, local)) return -1;
  // Tests the rectangles itemRect gives, whether or not the list is open.
  for (int i = 0; i < static_cast<int>(options.size()); ++i)
    if (itemRect(i).contains(local)) return i;
  return -1;
}

void Dropdown::onPointerClick(PointerEvent&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  if (expanded_)
    hide();
  else
    show();
}

void Dropdown::refresh(UiSystem& system) {
  Selectable::refresh(system);
  if (!isInteractable()) expanded_ = false;
  // The options may have shrunk since the last refresh; this correction does not fire
  // onValueChanged.
  value_ = std::clamp(value_, 0, std::max(static_cast<int>(options.size()) - 1, 0));
  if (Text* caption = captionText.get())
    caption->text = options.empty() ? std::string() : options[static_cast<std::size_t>(value_)];
}

void Dropdown::reflect(Reflector<Dropdown>& r) {
  r.base<Selectable>();
  r.field("captionText", &Dropdown::captionText)
      .field("options", &Dropdown::options)
      .field("value", &Dropdown::value_)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .field("itemHeight", &Dropdown::itemHeight)
      .field("itemFontSize", &Dropdown::itemFontSize)
      .field("listColor", &Dropdown::listColor)
      .field("itemTextColor", &Dropdown::itemTextColor)
      .field("selectedItemColor", &Dropdown::selectedItemColor);
}

}  // namespace engine
