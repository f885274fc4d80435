/*
 * Handles the choice of a bicycle in the garage list, with the stored SelectedVehicleNum as the
 * state its methods share. A tap runs from VehicleSelect to VehicleLockController, which stops if
 * the menu takes it as a purchase offer and otherwise goes on to ResetCar. ResetCar stores the new
 * number and swaps the showroom model, while the two refresh methods bring the store or the list's
 * mark up to date around a purchase.
 */
#include "menus/VehicleContentHandler.h"

#include "core/StoreKeys.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Toggle.h"
#include "menus/LockController.h"
#include "menus/MainMenuGarage.h"
#include "menus/SelectionMenu.h"
#include "menus/VehicleController.h"

namespace menus {

void VehicleContentHandler::reflect(engine::Reflector<VehicleContentHandler>& r) {
  r.field("sMenu", &VehicleContentHandler::sMenu).field("T", &VehicleContentHandler::T);
  reflectContent(r);
  r.operation("VehicleSelect", &VehicleContentHandler::VehicleSelect)
      .operation("VehicleLockController", &VehicleContentHandler::VehicleLockController)
      .operation("ResetCar", &VehicleContentHandler::ResetCar);
}

void VehicleContentHandler::start() { InitContent(); }

void VehicleContentHandler::InitContent() { showStoredChoice(core::StoreKeys::SelectedVehicleNum, 1.5f, T); }

void VehicleContentHandler::VehicleSelect(engine::Object* obj) {
  if (!obj || !isOn(*obj)) return;
  VehicleLockController(obj);
}

void VehicleContentHandler::VehicleLockController(engine::Object* obj) {
  if (!obj || !sMenu) return;
  // A true result ends the tap here, so ResetCar neither stores the item nor swaps the model.
  if (sMenu->offerPurchase(*obj)) return;
  ResetCar(obj);
}

void VehicleContentHandler::ResetCar(engine::Object* obj) {
  auto* lock = obj ? obj->getComponent<LockController>() : nullptr;
  if (!lock) {
    engine::Log::warning("\"{}\" is no garage item: it has no lock", obj ? obj->name() : "");
    return;
  }
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  // Read before the new id overwrites it, since the old number finds the model to hide.
  const int old = store.getInt(core::StoreKeys::SelectedVehicleNum);
  store.setInt(core::StoreKeys::SelectedVehicleNum, lock->id);
  // The choice is already stored at this point; only the model swap depends on the open vehicle
  // panel.
  if (!sMenu || !sMenu->isVehicleSelection) return;
  engine::Object* oldModel = sMenu->showroomModel(old);
  const engine::Quat turned = oldModel ? oldModel->transform().rotation() : engine::identityRotation();
  // Hiding comes before showing so that tapping the stored bicycle again works: if old and new are
  // both 2, the same model goes off and then on, and ends up visible.
  if (oldModel && oldModel->activeSelf()) oldModel->setActive(false);
  if (engine::Object* model = sMenu->showroomModel(lock->id)) {
    model->setActive(true);
    // Sets the new model turning even if its turntable was held still with y at 0.
    if (auto* turntable = model->getComponent<VehicleController>()) turntable->y = 1.0f;
    model->transform().setPositionAndRotation(sMenu->showroomSpot(), turned);
  }
}

void VehicleContentHandler::RefreshAfterPurchase(engine::Object* o) {
  auto* lock = o ? o->getComponent<LockController>() : nullptr;
  if (!lock) return;
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::SelectedVehicleNum, lock->id);
  if (sMenu) sMenu->showroomStep();
}

void VehicleContentHandler::RefreshIgnorePurchase() {
  const int n = engine::SettingsService::of(engine()).getInt(core::StoreKeys::SelectedVehicleNum);
  // Switches on the stored bicycle's toggle, and leaves it alone if it is already on or the list
  // has no such item.
  if (engine::Toggle* toggle = itemToggle(n); toggle && !toggle->isOn()) toggle->setIsOn(true);
}

}  // namespace menus
