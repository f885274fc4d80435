#include "menus/OptionContentHandler.h"

#include "core/StoreKeys.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Toggle.h"

namespace menus {

void OptionContentHandler::reflect(engine::Reflector<OptionContentHandler>& r) {
  r.field("sMenu", &OptionContentHandler::sMenu).field("T", &OptionContentHandler::T);
  reflectContent(r);
  r.operation("OptionSelect", &OptionContentHandler::OptionSelect);
}

void OptionContentHandler::start() { InitContent(); }

void OptionContentHandler::InitContent() {
  engine::Log::info("Option InitContent ");
  T = object().getComponent<engine::RectTransform>();
  const int n = engine::SettingsService::of(engine()).getInt(StoreKeys::SelectedOptionNum);
  markSelected(n);
  if (T) T->anchoredPosition.x = static_cast<float>(n) * -200.0f;
}

void OptionContentHandler::OptionSelect(int oNum) {
  engine::Transform* item = oNum >= 0 ? transform().child(static_cast<std::size_t>(oNum)) : nullptr;
  if (!item) {
    engine::Log::warning("the weather list has no option {}", oNum);
    return;
  }
  if (!isOn(item->object())) return;
  OptionLockController(&item->object(), oNum);
}

void OptionContentHandler::OptionLockController(engine::Object* /*obj*/, int o) {
  engine::SettingsService::of(engine()).setInt(StoreKeys::SelectedOptionNum, o);
}

void OptionContentHandler::RefreshAfterPurchase(engine::Object* /*o*/) { InitContent(); }

void OptionContentHandler::RefreshIgnorePurchase() { InitContent(); }

}  // namespace menus
