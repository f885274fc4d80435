/*
 * Switches the garage between its car, tyre and colour panels. The click operations go through
 * tabClicked, which sets panels and buttons together in ButtonsSetting and then blackens the
 * pressed button. The tyre click also reads the stored vehicle number again and collects that
 * model's tyres into OldTyres before its list is built. References are tested before use, so a
 * scene that leaves one unset loses that element and nothing else.
 */
#include "menus/MainMenuGarage.h"

#include "core/StoreKeys.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Graphic.h"
#include "menus/ColorContentHandler.h"
#include "menus/TyreContentHandler.h"

namespace menus {
namespace {

// Colours the graphic found on the button's own object; a button without one keeps its look.
void paintButton(const engine::Ref<engine::Button>& button, engine::Color color) {
  if (!button) return;
  if (auto* graphic = button->object().getComponent<engine::Graphic>()) graphic->setColor(color);
}

void showTab(const engine::ObjectRef& panel, bool shown) {
  if (panel) panel->setActive(shown);
}

void enableTab(const engine::Ref<engine::Button>& button, bool enabled) {
  if (button) button->interactable = enabled;
}

}  // namespace

void MainMenuGarage::reflect(engine::Reflector<MainMenuGarage>& r) {
  r.field("CarArr", &MainMenuGarage::CarArr)
      .field("OldTyres", &MainMenuGarage::OldTyres)
      .field("BlackOut", &MainMenuGarage::BlackOut)
      .field("CarSelectButton", &MainMenuGarage::CarSelectButton)
      .field("TyreSelectButton", &MainMenuGarage::TyreSelectButton)
      .field("ColorSelectButton", &MainMenuGarage::ColorSelectButton)
      .field("CarSelectController", &MainMenuGarage::CarSelectController)
      .field("TyreSelectController", &MainMenuGarage::TyreSelectController)
      .field("ColorSelectController", &MainMenuGarage::ColorSelectController)
      .field("carNumber", &MainMenuGarage::carNumber)
      .field("TyreContentController", &MainMenuGarage::TyreContentController)
      .field("ColorContentController", &MainMenuGarage::ColorContentController)
      .field("sMenu", &MainMenuGarage::sMenu)
      .operation("CarSelectClick", &MainMenuGarage::CarSelectClick)
      .operation("TyreSelectClick", &MainMenuGarage::TyreSelectClick)
      .operation("ColorSelectClick", &MainMenuGarage::ColorSelectClick);
}

void MainMenuGarage::start() {
  // Must come before the black paint, because ButtonsSetting turns all three buttons white.
  ButtonsSetting(true, false, false);
  paintButton(CarSelectButton, engine::Color::black());
  // Four empty slots, so indexes 0 to 3 exist before the tyre tab has been opened.
  OldTyres.assign(kTyreCount, engine::ObjectRef{});
}

void MainMenuGarage::ButtonsSetting(bool isCar, bool isTyre, bool isColor) {
  showTab(CarSelectController, isCar);
  showTab(TyreSelectController, isTyre);
  showTab(ColorSelectController, isColor);
  enableTab(CarSelectButton, !isCar);
  enableTab(TyreSelectButton, !isTyre);
  enableTab(ColorSelectButton, !isColor);
  for (const auto* b : {&CarSelectButton, &TyreSelectButton, &ColorSelectButton})
    paintButton(*b, engine::Color::white());
}

void MainMenuGarage::tabClicked(bool isCar, bool isTyre, bool isColor,
                                const engine::Ref<engine::Button>& button) {
  if (BlackOut) BlackOut->setActive(true);
  ButtonsSetting(isCar, isTyre, isColor);
  paintButton(button, engine::Color::black());
}

void MainMenuGarage::CarSelectClick() { tabClicked(true, false, false, CarSelectButton); }

void MainMenuGarage::TyreSelectClick() {
  tabClicked(false, true, false, TyreSelectButton);
  carNumber = engine::SettingsService::of(engine()).getInt(core::StoreKeys::SelectedVehicleNum);
  // Emptied first, so that no tyre of the previously chosen model stays behind when the number or
  // the model turns out unusable.
  OldTyres.assign(kTyreCount, engine::ObjectRef{});
  // With 5 models, 0 to 4 are accepted; -1 or 5 leaves the four slots empty.
  const bool known = carNumber >= 0 && carNumber < static_cast<int>(CarArr.size());
  if (engine::Object* model = known ? CarArr[static_cast<std::size_t>(carNumber)].get() : nullptr) {
    for (int i = 0; i < kTyreCount; ++i) {
      // Child 0 of the model is passed over: the wheels are children 1 to 4, and slot i takes the
      // first child of wheel i + 1. A wheel that is absent or has no child leaves its slot empty.
      engine::Transform* wheel = model->transform().child(static_cast<std::size_t>(i + 1));
      engine::Transform* tyre = wheel ? wheel->firstChild() : nullptr;
      OldTyres[static_cast<std::size_t>(i)] = tyre ? &tyre->object() : nullptr;
    }
  }
  // Comes last, so that carNumber and OldTyres already describe the chosen model when the list is
  // built.
  if (TyreContentController) TyreContentController->InitContent();
}

void MainMenuGarage::ColorSelectClick() {
  tabClicked(false, false, true, ColorSelectButton);
  if (ColorContentController) ColorContentController->StartColor();
}

// Both numbers are ignored; the tyre list's AddTyre works from its own state.
void MainMenuGarage::ResetTyres(int /*cNum*/, int /*tNum*/) {
  if (TyreContentController) TyreContentController->AddTyre();
}

}  // namespace menus
