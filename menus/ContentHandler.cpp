#include "menus/ContentHandler.h"

#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"

namespace menus {

engine::Toggle* ContentHandler::itemToggle(int index) const {
  if (index < 0) return nullptr;
  engine::Transform* item = transform().child(static_cast<std::size_t>(index));
  return item ? item->object().getComponent<engine::Toggle>() : nullptr;
}

void ContentHandler::markSelected(int selected) const {
  const int count = static_cast<int>(transform().childCount());
  // The chosen item first, so a toggle group never sees a moment with none on.
  if (engine::Toggle* on = itemToggle(selected); on && !on->isOn()) on->setIsOn(true);
  for (int i = 0; i < count; ++i) {
    if (i == selected) continue;
    if (engine::Toggle* off = itemToggle(i); off && off->isOn()) off->setIsOn(false);
  }
}

bool ContentHandler::isOn(const engine::Object& item) {
  const auto* toggle = item.getComponent<engine::Toggle>();
  return !toggle || toggle->isOn();
}

}  // namespace menus
