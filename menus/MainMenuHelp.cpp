/*
 * Drives two separate pieces of first-time help, each remembered by a flag in the settings store.
 * MainMenuHelp hides its overlays in awake and decides in start; closing the first overlay writes
 * the flag and opens the second. HelpController waits on a timer and writes its flag when it shows
 * the panel, not when the panel is closed.
 */
#include "menus/MainMenuHelp.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"

namespace menus {
namespace {

void show(const engine::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void MainMenuHelp::reflect(engine::Reflector<MainMenuHelp>& r) {
  r.field("FirstTimeLaunch", &MainMenuHelp::FirstTimeLaunch)
      .field("trainSelectionHelp", &MainMenuHelp::trainSelectionHelp)
      .field("EnvirmentHelp", &MainMenuHelp::EnvirmentHelp)
      .operation("showTrainSelectionHelp", &MainMenuHelp::showTrainSelectionHelp)
      .operation("hideTrainSelectionHelp", &MainMenuHelp::hideTrainSelectionHelp)
      .operation("showEnirmentHelp", &MainMenuHelp::showEnirmentHelp)
      .operation("hideEnirmentHelp", &MainMenuHelp::hideEnirmentHelp);
}

void MainMenuHelp::awake() {
  show(trainSelectionHelp, false);
  show(EnvirmentHelp, false);
  FirstTimeLaunch = engine::SettingsService::of(engine()).getInt(core::StoreKeys::FirstTimeLaunch);
}

void MainMenuHelp::start() {
  if (FirstTimeLaunch == 0) showTrainSelectionHelp();
}

void MainMenuHelp::showTrainSelectionHelp() { show(trainSelectionHelp, true); }

void MainMenuHelp::hideTrainSelectionHelp() {
  // A repeated call on a closed overlay stops here; otherwise it would bring the environment
  // overlay up again.
  if (!trainSelectionHelp || !trainSelectionHelp->activeSelf()) return;
  show(trainSelectionHelp, false);
  // Stored on dismissal, so a launch that ends with the overlay still open shows it again next
  // time.
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::FirstTimeLaunch, 1);
  showEnirmentHelp();
}

void MainMenuHelp::showEnirmentHelp() { show(EnvirmentHelp, true); }
void MainMenuHelp::hideEnirmentHelp() { show(EnvirmentHelp, false); }

void HelpController::reflect(engine::Reflector<HelpController>& r) {
  r.field("Help", &HelpController::Help)
      .operation("Show", &HelpController::Show)
      .operation("Hide", &HelpController::Hide);
}

void HelpController::start() {
  show(Help, false);
  // Runs Show by its registered name, so the string and the entry in reflect must match.
  invoke("Show", 7.0f);
}

void HelpController::Show() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  if (store.getInt(core::StoreKeys::FirstTimeTruck) == 0) {
    store.setInt(core::StoreKeys::FirstTimeTruck, 1);
    show(Help, true);
  } else {
    show(Help, false);
  }
}

void HelpController::Hide() { show(Help, false); }

}  // namespace menus
