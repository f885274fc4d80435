/*
 * Turns a released pointer into a named button press for three panels. The shared base casts a ray
 * through the pointer position, takes the name of the object it hits and hands it to the panel's
 * own picked, which compares it with fixed names and ignores others. Enabling a panel hides the
 * covering canvas, and disabling it brings the canvas back.
 */
#include "shop/RayPickedPopUps.h"

#include "ads/AdInitializer.h"
#include "core/StoreKeys.h"
#include "core/TotalCoins.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsService.h"
#include "sound/SoundController.h"

namespace shop {

void RayPickedPopUp::onEnable() {
  if (coveringCanvas) coveringCanvas->setActive(false);
}

void RayPickedPopUp::onDisable() {
  if (coveringCanvas) coveringCanvas->setActive(true);
}

// A missing camera, physics system or hit ends the frame's work before any sound, log line or
// action.
void RayPickedPopUp::update() {
  if (!input().getMouseButtonUp(0) || !uiCamera) return;
  auto* physics = engine().system<engine::PhysicsWorld>();
  if (physics == nullptr) return;
  engine::RaycastHit hit;
  if (!physics->raycast(uiCamera->screenPointToRay(input().mousePosition()), hit, {.maxDistance = 500.0f}))
    return;
  const engine::Object* target = hit.object();
  if (target == nullptr) return;
  // A copy, so the name stays usable whatever picked does to the objects.
  const std::string name = target->name();
  if (clickSound())
    if (auto* sound = sound::SoundController::Static.get()) sound->PlayClickSound();
  engine::Log::info("{}    {}", object().name(), name);
  // Comes last, since picked may deactivate this very object.
  picked(name);
}

void RayPickedPopUp::backTo(const engine::ObjectRef& menu) {
  if (menu) menu->setActive(true);
  object().setActive(false);
}

// uiCamera and coveringCanvas live in the base class, so each panel lists them again beside its
// own fields.
void buyPopUP::reflect(engine::Reflector<buyPopUP>& r) {
  r.field("uiCamera", &buyPopUP::uiCamera)
      .field("coveringCanvas", &buyPopUP::coveringCanvas)
      .field("costText", &buyPopUP::costText)
      .field("BIKESelectionMenu", &buyPopUP::BIKESelectionMenu);
}

// Replaces the base version and so has to call it, or the canvas would stay over the buttons. The
// cost is written afresh at each enabling; 0 shows as " 0".
void buyPopUP::onEnable() {
  RayPickedPopUp::onEnable();
  if (costText) costText->text = " " + std::to_string(BIKECost);
}

void buyPopUP::picked(const std::string& name) {
  if (name == "YES") {
    engine::SettingsStore& store = engine::SettingsService::of(engine());
    // Read at the press, so the mark goes to the bicycle selected at that moment.
    const int bus = store.getInt(core::StoreKeys::SelectedBus);
    store.setInt(core::StoreKeys::bikePurchased(bus), 1);
    engine::Log::info("SelectedBus");
    if (auto* wallet = core::TotalCoins::staticInstance.get()) wallet->deductCoins(BIKECost);
    backTo(BIKESelectionMenu);
  } else if (name == "NO") {
    backTo(BIKESelectionMenu);
  }
}

void freeCoinsADpromotion::reflect(engine::Reflector<freeCoinsADpromotion>& r) {
  r.field("uiCamera", &freeCoinsADpromotion::uiCamera)
      .field("coveringCanvas", &freeCoinsADpromotion::coveringCanvas)
      .field("showCointainer", &freeCoinsADpromotion::showCointainer)
      .field("notAvailContainer", &freeCoinsADpromotion::notAvailContainer)
      .field("BIKESelectionMenu", &freeCoinsADpromotion::BIKESelectionMenu);
}

void freeCoinsADpromotion::picked(const std::string& name) {
  if (name == "BACK") {
    backTo(BIKESelectionMenu);
  } else if (name == "Download") {
    // Neither branch closes the panel; it stays up until "BACK" is picked.
    if (ads::AdInitializer::CanShowVexaAdIncentivized()) {
      ads::AdInitializer::ShowVexaAdIncentivizedGetCoins();
    } else {
      engine::Log::info("Free coins: no rewarded video is ready");
    }
  }
}

void InappPurchases::reflect(engine::Reflector<InappPurchases>& r) {
  r.field("uiCamera", &InappPurchases::uiCamera)
      .field("coveringCanvas", &InappPurchases::coveringCanvas)
      .field("bikeSelectionMenu", &InappPurchases::bikeSelectionMenu);
}

void InappPurchases::picked(const std::string& name) {
  if (name == "buy1") {
    engine::Log::info("Clicked on Buy 1");
  } else if (name == "buy2") {
    engine::Log::info("Clicked on Buy 2");
  } else if (name == "buy3") {
    engine::Log::info("Clicked on Buy 3");
  } else if (name == "BACK") {
    backTo(bikeSelectionMenu);
  }
}

}  // namespace shop
