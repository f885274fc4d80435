/*
 * Supplies the shared parts of a list whose items are this object's children, addressed by child
 * index. showStoredChoice restores a choice from the settings and marks it through markSelected,
 * while tappedItem resolves the item a tap refers to. The stored number is itself a child index,
 * so reordering the children changes what a saved choice means.
 */
#include "menus/ContentHandler.h"

#include "engine/core/Transform.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Toggle.h"

namespace menus {

engine::Toggle* ContentHandler::itemToggle(int index) const {
  // Tested before the cast, which would turn -1 into a huge unsigned index.
  if (index < 0) return nullptr;
  engine::Transform* item = transform().child(static_cast<std::size_t>(index));
  return item ? item->object().getComponent<engine::Toggle>() : nullptr;
}

// With an index outside the list no toggle is switched on, and those that are on are switched off.
void ContentHandler::markSelected(int selected) const {
  const int count = static_cast<int>(transform().childCount());
  // The chosen item first, so a toggle group never sees a moment with none on.
  if (engine::Toggle* on = itemToggle(selected); on && !on->isOn()) on->setIsOn(true);
  for (int i = 0; i < count; ++i) {
    if (i == selected) continue;
    if (engine::Toggle* off = itemToggle(i); off && off->isOn()) off->setIsOn(false);
  }
}

int ContentHandler::showStoredChoice(std::string_view key, float centre,
                                     engine::Ref<engine::RectTransform>& list) {
  list = object().getComponent<engine::RectTransform>();
  const int n = engine::SettingsService::of(engine()).getInt(key);
  markSelected(n);
  // Items count as 200 units apart: with centre 2, choice 0 puts the list at 400 and choice 3 at
  // -200.
  if (list) list->anchoredPosition.x = (static_cast<float>(n) - centre) * -200.0f;
  return n;
}

engine::Object* ContentHandler::tappedItem(int index, std::string_view listName) const {
  engine::Transform* item = index >= 0 ? transform().child(static_cast<std::size_t>(index)) : nullptr;
  if (!item) {
    engine::Log::warning("the {} list has no item {}", listName, index);
    return nullptr;
  }
  // A tap that switched its toggle off also gives null, but without the warning.
  return isOn(item->object()) ? &item->object() : nullptr;
}

// An item without a toggle counts as on, so tappedItem accepts it.
bool ContentHandler::isOn(const engine::Object& item) {
  const auto* toggle = item.getComponent<engine::Toggle>();
  return !toggle || toggle->isOn();
}

}  // namespace menus
