/*
 * Puts a loading panel up and changes scene after a short delay. GamePlayLoading and
 * MainMenuLoading both call showLoading and then schedule a second method by name, which does the
 * actual load.
 */
#include "menus/LoadingSpin.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "menus/TOLVApplication.h"

namespace menus {

void LoadingSpin::reflect(engine::Reflector<LoadingSpin>& r) {
  r.field("LoadingBg", &LoadingSpin::LoadingBg)
      .field("LoadingRawData", &LoadingSpin::LoadingRawData)
      .operation("GamePlayLoading", &LoadingSpin::GamePlayLoading)
      .operation("MainMenuLoading", &LoadingSpin::MainMenuLoading)
      .operation("GamePlay", &LoadingSpin::GamePlay)
      .operation("MainMenu", &LoadingSpin::MainMenu);
}

void LoadingSpin::start() {
  if (LoadingBg) LoadingBg->setActive(false);
}

void LoadingSpin::showLoading() {
  // Done before either caller schedules its load, so the wait begins at full speed even if the
  // menu was slowed.
  time().timeScale = 1.0f;
  if (LoadingBg) LoadingBg->setActive(true);
  for (const engine::ObjectRef& o : LoadingRawData)
    if (o) o->setActive(false);
}

void LoadingSpin::GamePlayLoading() {
  showLoading();
  engine::Log::info("GamePlay");
  // The string matches the operation name registered in reflect, so the two have to be renamed
  // together.
  invoke("GamePlay", kGamePlayDelay);
}

void LoadingSpin::MainMenuLoading() {
  showLoading();
  engine::Log::info("MainMenu");
  invoke("MainMenu", kMainMenuDelay);
}

void LoadingSpin::GamePlay() { TOLVApplication::LoadLevel(engine(), "Gameplay"); }

void LoadingSpin::MainMenu() {
  engine::Log::info("MainMenuCalled");
  engine().scenes().load(TOLVApplication::kMainMenuScene);
}

}  // namespace menus
