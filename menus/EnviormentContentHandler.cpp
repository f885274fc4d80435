/*
 * Keeps the stored environment, the list's toggles and the snow option in agreement. A tap reaches
 * EnvSelect, which passes only an item that has just turned on to EnvLockController; there either
 * a purchase offer takes over or the choice is stored. A finished purchase returns through
 * RefreshAfterPurchase, which stores the bought item's id, and a cancelled one through
 * RefreshIgnorePurchase, which only marks the stored choice again.
 */
#include "menus/EnviormentContentHandler.h"

#include "core/StoreKeys.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Toggle.h"
#include "menus/LockController.h"
#include "menus/OptionContentHandler.h"
#include "menus/SelectionMenu.h"

namespace menus {

void EnviormentContentHandler::reflect(engine::Reflector<EnviormentContentHandler>& r) {
  r.field("sMenu", &EnviormentContentHandler::sMenu)
      .field("T", &EnviormentContentHandler::T)
      .field("snowEffect", &EnviormentContentHandler::snowEffect)
      .field("optContHandle", &EnviormentContentHandler::optContHandle);
  reflectContent(r);
  r.operation("EnvSelect", &EnviormentContentHandler::EnvSelect);
}

void EnviormentContentHandler::start() { InitContent(); }

void EnviormentContentHandler::setSnowSelectable(bool selectable) {
  if (!snowEffect) return;
  if (auto* toggle = snowEffect->getComponent<engine::Toggle>()) toggle->interactable = selectable;
}

void EnviormentContentHandler::dropSnowIfChosen() {
  auto* snow = snowEffect ? snowEffect->getComponent<engine::Toggle>() : nullptr;
  if (!snow || !snow->isOn()) return;
  // Stored before the weather list is initialised again, so that the list can pick up the new
  // choice.
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::SelectedOptionNum, 0);
  if (optContHandle) optContHandle->InitContent();
}

void EnviormentContentHandler::InitContent() {
  // Snow is barred first and allowed again only when the stored choice is 2; a stored 0, 1 or 3
  // leaves it barred.
  setSnowSelectable(false);
  const int n = showStoredChoice(core::StoreKeys::SelectedEnvNum, 1.0f, T);
  if (n == kSnowyEnvironment) setSnowSelectable(true);
}

void EnviormentContentHandler::EnvSelect(int eNum) {
  if (engine::Object* item = tappedItem(eNum, "environment")) EnvLockController(item, eNum);
}

void EnviormentContentHandler::EnvLockController(engine::Object* obj, int x) {
  if (!obj || !sMenu) return;
  // An offer ends the tap here with nothing stored, so the previous environment remains the choice
  // unless the purchase goes through.
  if (sMenu->offerPurchase(*obj)) return;
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::SelectedEnvNum, x);
  if (x == kSnowyEnvironment) {
    setSnowSelectable(true);
  } else {
    setSnowSelectable(false);
    dropSnowIfChosen();
  }
}

void EnviormentContentHandler::RefreshAfterPurchase(engine::Object* o) {
  auto* lock = o ? o->getComponent<LockController>() : nullptr;
  if (!lock) return;
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::SelectedEnvNum, lock->id);
  if (lock->id == kSnowyEnvironment) {
    setSnowSelectable(true);
  } else {
    dropSnowIfChosen();
  }
  // Comes last because it reads back the id stored above to mark the item and place the list.
  InitContent();
}

void EnviormentContentHandler::RefreshIgnorePurchase() { InitContent(); }

}  // namespace menus
