/*
 * Runs a menu panel whose buttons switch other panels on. At start the garage, environment,
 * settings and loading panels are hidden and the stored coin balance is written out once; Play and
 * settings then each show their own panel together with the blackOut object. The balance text does
 * not follow later changes in the store.
 */
#include "menus/EarlierMainMenu.h"

#include <string>

#include "ads/AdInitializer.h"
#include "core/StoreKeys.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"
#include "engine/store/SettingsStore.h"

namespace menus {

namespace {

void show(const engine::ObjectRef& o, bool shown) {
  if (o) o->setActive(shown);
}

}  // namespace

void MainMenu::reflect(engine::Reflector<MainMenu>& r) {
  r.field("BusSelection", &MainMenu::BusSelection)
      .field("EnvSelection", &MainMenu::EnvSelection)
      .field("blackOut", &MainMenu::blackOut)
      .field("Loading", &MainMenu::Loading)
      .field("SettingController", &MainMenu::SettingController)
      .field("TotalCoins", &MainMenu::TotalCoins)
      .operation("PlayClick", &MainMenu::PlayClick)
      .operation("SettingClick", &MainMenu::SettingClick)
      .operation("MoreAppsClick", &MainMenu::MoreAppsClick);
}

void MainMenu::start() {
  // Sets full speed whatever scale was left behind; the exit dialogue, for one, runs time at 0.01.
  time().timeScale = 1.0f;
  // The array holds pointers to the fields, and show skips a panel that is not assigned.
  for (const engine::ObjectRef* panel : {&SettingController, &BusSelection, &EnvSelection, &Loading})
    show(*panel, false);
  if (TotalCoins)
    TotalCoins->text =
        std::to_string(engine::SettingsService::of(engine()).getInt(core::StoreKeys::BusTotalCoins));
}

void MainMenu::PlayClick() {
  show(BusSelection, true);
  show(blackOut, true);
}

void MainMenu::SettingClick() {
  show(SettingController, true);
  show(blackOut, true);
}

void MainMenu::MoreAppsClick() { ads::AdInitializer::MoreAppsButtonPress(); }

}  // namespace menus
