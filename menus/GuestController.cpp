/*
 * Holds three independent components: the player's name, a pair of objects that follow a toggle,
 * and a level caption. The name is read from the store at start and leads to either the entry
 * field or the greeting; confirming writes the typed name back and sends the side bar a message.
 * The toggle pair is checked each frame, while the caption is written once at start.
 */
#include "menus/GuestController.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"

namespace menus {

void GuestController::reflect(engine::Reflector<GuestController>& r) {
  r.field("InputText", &GuestController::InputText)
      .field("HelloNameText", &GuestController::HelloNameText)
      .field("NameField", &GuestController::NameField)
      .field("barController", &GuestController::barController)
      .field("SelectionController", &GuestController::SelectionController)
      .operation("InitNameController", &GuestController::InitNameController)
      .operation("NameController", &GuestController::NameController);
}

void GuestController::start() { InitNameController(); }

void GuestController::InitNameController() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  std::string name = store.getString(core::StoreKeys::UserName);
  engine::Log::info("user name {}", name);
  if (name.empty()) {
    // An empty name becomes GUEST in the store at once, so a first run and a returning guest take
    // the same path below.
    name = kGuest;
    store.setString(core::StoreKeys::UserName, name);
  }
  // A player who typed exactly GUEST counts as unnamed too, and gets the name entry again at the
  // next start.
  if (name == kGuest) {
    if (NameField) NameField->setActive(true);
  } else if (HelloNameText) {
    HelloNameText->setEnabled(true);
    HelloNameText->text = name;
  }
}

void GuestController::NameController() {
  if (HelloNameText) HelloNameText->setEnabled(true);
  // A missing input field is treated like an empty one, so GUEST is stored in both cases.
  std::string name = InputText ? InputText->text() : std::string();
  if (name.empty()) name = kGuest;
  if (HelloNameText) HelloNameText->text = name;
  engine::SettingsService::of(engine()).setString(core::StoreKeys::UserName, name);
  if (barController) barController->sendMessage("BarInactive");
}

void TogleHandler::reflect(engine::Reflector<TogleHandler>& r) {
  r.field("OnOn", &TogleHandler::OnOn).field("OnOff", &TogleHandler::OnOff).field("Tog", &TogleHandler::Tog);
}

void TogleHandler::awake() {
  // A toggle assigned in the scene is kept; the one on this object is only the fallback.
  if (!Tog) Tog = object().getComponent<engine::Toggle>();
}

void TogleHandler::update() {
  if (!Tog) return;
  const bool on = Tog->isOn();
  // Both objects are touched only when they disagree with the toggle, so frames without a change
  // make no setActive call.
  if (OnOn && OnOn->activeSelf() != on) OnOn->setActive(on);
  if (OnOff && OnOff->activeSelf() == on) OnOff->setActive(!on);
}

void RefreshLevelNoOnStart::reflect(engine::Reflector<RefreshLevelNoOnStart>& r) {
  r.field("LevelPrefix", &RefreshLevelNoOnStart::LevelPrefix)
      .field("Label", &RefreshLevelNoOnStart::Label)
      .field("LevelNumberOffset", &RefreshLevelNoOnStart::LevelNumberOffset);
}

void RefreshLevelNoOnStart::start() {
  if (!Label) Label = object().getComponent<engine::Text>();
  // Counted wide, so a hand-edited level at the integer limit cannot wrap.
  const long long level =
      static_cast<long long>(engine::SettingsService::of(engine()).getInt(core::StoreKeys::SelectedLevel)) +
      LevelNumberOffset;
  // With the default prefix, a stored level of 2 and an offset of 1 give "Level 3".
  if (Label) Label->text = LevelPrefix + std::to_string(level);
}

}  // namespace menus
