/*
 * Keeps the weather list in line with one stored number. A tap passes through tappedItem and is
 * then stored; start and both refresh calls mark the item again from the store.
 */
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
  showStoredChoice(core::StoreKeys::SelectedOptionNum, 0.0f, T);
}

void OptionContentHandler::OptionSelect(int oNum) {
  // A null item means the tap does not count, and the stored weather stays as it was.
  if (engine::Object* item = tappedItem(oNum, "weather")) OptionLockController(item, oNum);
}

void OptionContentHandler::OptionLockController(engine::Object* /*obj*/, int o) {
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::SelectedOptionNum, o);
}

// Nothing here can be bought, so both refreshes only mark the stored choice again.
void OptionContentHandler::RefreshAfterPurchase(engine::Object* /*o*/) { InitContent(); }

void OptionContentHandler::RefreshIgnorePurchase() { InitContent(); }

}  // namespace menus
