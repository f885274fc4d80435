/*
 * Runs the garage's navigation, its showroom and its purchase dialogues. The navigation calls
 * switch between three panels and either put the chosen model on the showroom spot or return the
 * models to their own places. offerPurchase remembers the tapped item and its list and raises a
 * dialogue; YES and NO then act on what it remembered. Balance and chosen vehicle are read from
 * the settings store when needed, so the store, not the fields here, is what counts.
 */
#include "menus/SelectionMenu.h"

#include "ads/AdInitializer.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Browser.h"
#include "engine/store/SettingsService.h"
#include "menus/ColorManager.h"
#include "menus/ContentHandler.h"
#include "menus/LoadingSpin.h"
#include "menus/LockController.h"
#include "menus/MainMenuGarage.h"
#include "menus/VehicleController.h"

namespace menus {

void SelectionMenu::reflect(engine::Reflector<SelectionMenu>& r) {
  r.field("totalCoinsMainMenu", &SelectionMenu::totalCoinsMainMenu)
      .field("totalCoinsEnvoimentSelection", &SelectionMenu::totalCoinsEnvoimentSelection)
      .field("totalCoinsVehicleSelection", &SelectionMenu::totalCoinsVehicleSelection)
      .field("PurchaseDialogue", &SelectionMenu::PurchaseDialogue)
      .field("InsufficentDialogue", &SelectionMenu::InsufficentDialogue)
      .field("purchasePrice", &SelectionMenu::purchasePrice)
      .field("SelectedObj", &SelectionMenu::SelectedObj)
      .field("SelectedObjContent", &SelectionMenu::SelectedObjContent)
      .field("LoadingScript", &SelectionMenu::LoadingScript)
      .field("gamePlayColor", &SelectionMenu::gamePlayColor)
      .field("BlackOut", &SelectionMenu::BlackOut)
      .field("MainMenu", &SelectionMenu::MainMenu)
      .field("VehicleSelection", &SelectionMenu::VehicleSelection)
      .field("EnvSelection", &SelectionMenu::EnvSelection)
      .field("mmGarage", &SelectionMenu::mmGarage)
      .field("vehicleSelTransforn", &SelectionMenu::vehicleSelTransforn)
      .field("VehicleSelCamera", &SelectionMenu::VehicleSelCamera)
      .field("isVehicleSelection", &SelectionMenu::isVehicleSelection)
      .field("tCoins", &SelectionMenu::tCoins)
      .operation("YES", &SelectionMenu::YES)
      .operation("NO", &SelectionMenu::NO)
      .operation("OK", &SelectionMenu::OK)
      .operation("ResetValues", &SelectionMenu::ResetValues)
      .operation("ResetCoins", &SelectionMenu::ResetCoins)
      .operation("ResetDialouges", &SelectionMenu::ResetDialouges)
      .operation("NextClickVSelectGarage", &SelectionMenu::NextClickVSelectGarage)
      .operation("NextClickESelect", &SelectionMenu::NextClickESelect)
      .operation("BackClickETV", &SelectionMenu::BackClickETV)
      .operation("BackClickVTM", &SelectionMenu::BackClickVTM)
      .operation("Play", &SelectionMenu::Play)
      .operation("ResetCarForMM", &SelectionMenu::ResetCarForMM)
      .operation("OpenThisLink", &SelectionMenu::OpenThisLink);
}

void SelectionMenu::onEnable() {
  // Time scale is shared by the whole game, so a value left by an earlier scene would otherwise
  // carry over into the menu.
  time().timeScale = 1.0f;
  isVehicleSelection = false;
  blackOut();
  showPanel(MainMenu);
  ResetDialouges();
  ResetCoins();
}

void SelectionMenu::blackOut() {
  if (BlackOut) BlackOut->setActive(true);
}

// The panel to open is skipped in the loop, so one that is already open is not switched off and on
// again. An unset reference closes all three.
void SelectionMenu::showPanel(const engine::ObjectRef& panel) {
  for (const engine::ObjectRef* p : {&MainMenu, &VehicleSelection, &EnvSelection})
    if (*p && *p != panel) (*p)->setActive(false);
  if (panel) panel->setActive(true);
}

// tCoins is only the copy on display; offerPurchase reads the balance from the store again.
void SelectionMenu::ResetCoins() {
  tCoins = engine::SettingsService::of(engine()).getInt(core::StoreKeys::TotalCoins);
  for (const engine::Ref<engine::Text>* t :
       {&totalCoinsMainMenu, &totalCoinsEnvoimentSelection, &totalCoinsVehicleSelection})
    if (*t) (*t)->text = std::to_string(tCoins);
}

void SelectionMenu::ResetDialouges() {
  if (PurchaseDialogue) PurchaseDialogue->setActive(false);
  if (InsufficentDialogue) InsufficentDialogue->setActive(false);
}

// The garage keeps nothing of its own beyond the store: showing the store's balance again and
// closing any dialogue is all there is to put back.
void SelectionMenu::ResetValues() {
  ResetCoins();
  ResetDialouges();
}

void SelectionMenu::openVehiclePanel() {
  blackOut();
  showPanel(VehicleSelection);
  isVehicleSelection = true;
}

void SelectionMenu::NextClickVSelectGarage() {
  openVehiclePanel();
  // Holds the list of the last item offered, or one set in the scene; with neither, no list is
  // rebuilt here.
  if (SelectedObjContent) SelectedObjContent->InitContent();
  showroomStep();
  ads::AdInitializer::ShowStartButtonPressAdd();
}

// Returns to the vehicle panel without rebuilding the list, unlike NextClickVSelectGarage.
void SelectionMenu::BackClickETV() {
  openVehiclePanel();
  showroomStep();
  ads::AdInitializer::ShowSelectionScreenEntredAd();
}

void SelectionMenu::NextClickESelect() {
  blackOut();
  showPanel(EnvSelection);
  isVehicleSelection = false;
  ResetCarForMM();
}

void SelectionMenu::BackClickVTM() {
  blackOut();
  showPanel(MainMenu);
  isVehicleSelection = false;
  ResetCarForMM();
}

// Gives null for an unset garage, an index outside CarArr or an empty slot, so callers must test
// the result.
engine::Object* SelectionMenu::showroomModel(int index) const {
  if (!mmGarage || index < 0 || index >= static_cast<int>(mmGarage->CarArr.size())) return nullptr;
  return mmGarage->CarArr[static_cast<std::size_t>(index)].get();
}

engine::Vec3 SelectionMenu::showroomSpot() const {
  return vehicleSelTransforn ? vehicleSelTransforn->transform().position() : engine::Vec3{0.0f, 0.0f, 0.0f};
}

// Leaves just the stored vehicle's model active and moves it to the showroom spot. With 4 models
// and a stored 2, models 0, 1 and 3 are switched off; a stored number that matches no model
// switches them all off.
void SelectionMenu::showroomStep() {
  if (!mmGarage) return;
  const int n = engine::SettingsService::of(engine()).getInt(core::StoreKeys::SelectedVehicleNum);
  for (std::size_t i = 0; i < mmGarage->CarArr.size(); ++i) {
    engine::Object* model = mmGarage->CarArr[i].get();
    if (!model) continue;
    const bool chosen = static_cast<int>(i) == n;
    model->setActive(chosen);
    if (!chosen) continue;
    if (auto* turntable = model->getComponent<VehicleController>()) turntable->y = 1.0f;
    model->transform().setPosition(showroomSpot());
  }
}

// The counterpart of showroomStep: switches every model on again and undoes the move to the spot.
// A model without a VehicleController has no recorded place to go back to and stays where it is.
void SelectionMenu::ResetCarForMM() {
  if (!mmGarage) return;
  for (const engine::ObjectRef& ref : mmGarage->CarArr) {
    if (!ref) continue;
    ref->setActive(true);
    if (auto* turntable = ref->getComponent<VehicleController>()) {
      ref->transform().setPositionAndRotation(turntable->CarPosition, turntable->CarRotation);
      turntable->y = 0.0f;
    }
  }
}

void SelectionMenu::Play() {
  engine::Log::info("Env selected Vehicle {}",
                    engine::SettingsService::of(engine()).getInt(core::StoreKeys::SelectedVehicleNum));
  blackOut();
  // The loading panel is what leaves the garage; without one the error is logged and the player
  // stays here.
  if (LoadingScript) {
    LoadingScript->GamePlayLoading();
  } else {
    engine::Log::error("the garage has no loading panel to leave for the ride with");
  }
}

// Returns true when the item is locked and the offer was taken up, false when the caller may treat
// it as available. The item and its list are remembered in both cases, before the lock is looked
// at.
bool SelectionMenu::offerPurchase(engine::Object& item) {
  SelectedObj = item;
  engine::Transform* list = item.transform().parent();
  // The list is expected on the item's direct parent; an item nested deeper would leave
  // SelectedObjContent empty, and YES and NO would then refresh nothing.
  SelectedObjContent = list ? list->object().getComponent<ContentHandler>() : nullptr;
  const int balance = engine::SettingsService::of(engine()).getInt(core::StoreKeys::TotalCoins);
  const auto* lock = item.getComponent<LockController>();
  if (!lock || !lock->isLock) return false;
  // A balance equal to the price is enough: at a price of 500, 499 coins bring up the insufficient
  // dialogue and 500 the purchase one.
  engine::ObjectRef& dialogue = balance < lock->price ? InsufficentDialogue : PurchaseDialogue;
  // The player sees what YES will cost before pressing it.
  if (purchasePrice) purchasePrice->text = std::to_string(lock->price);
  if (dialogue) dialogue->setActive(true);
  return true;
}

// Lets the lock carry out the purchase and judges the outcome by whether it is still locked, not
// by the balance seen when the dialogue opened.
void SelectionMenu::YES() {
  bool bought = false;
  if (SelectedObj) {
    if (auto* lock = SelectedObj->getComponent<LockController>()) {
      lock->Purchased();
      bought = !lock->isLock;  // still locked when the balance no longer covered the price
    }
  }
  if (SelectedObjContent) {
    // Only a completed purchase gets the first refresh, which receives the item; the second runs
    // either way.
    if (bought) SelectedObjContent->RefreshAfterPurchase(SelectedObj.get());
    SelectedObjContent->RefreshIgnorePurchase();
  }
  // After Purchased, so that the labels show the balance as the purchase left it.
  ResetCoins();
  ResetDialouges();
}

// Turns the offer down: the list is refreshed without a purchase, and the store is not written
// here. The remembered item stays set until the next offer replaces it.
void SelectionMenu::NO() {
  if (SelectedObjContent) SelectedObjContent->RefreshIgnorePurchase();
  ResetDialouges();
}

void SelectionMenu::OK() { NO(); }

// This build has no browser to hand an address to; the garage's links say so instead of
// silently doing nothing.
void SelectionMenu::OpenThisLink(std::string url) { engine::Browser::open(engine(), url); }

}  // namespace menus
