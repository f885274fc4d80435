/*
 * Switches a level's pause, gift, complete and fail screens and slows game time while one is up.
 * The static entry points forward to the handler in Instance, so start() has to run before a
 * completed or failed level can show anything. A completed level either shows the gift card, after
 * which GiftDidGivenNonStatic() opens the complete screen, or goes straight to that screen;
 * opening it also updates the unlock count in the settings store. Resuming, restarting, going on
 * and going home put the time scale back to 1.
 */
#include "ride/GameplayScreensHandler.h"

#include <cstdint>

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/SettingsService.h"
#include "menus/TOLVApplication.h"

namespace ride {

namespace keys = core::StoreKeys;

void GameplayScreensHandler::reflect(engine::Reflector<GameplayScreensHandler>& r) {
  r.field("PauseScreen", &GameplayScreensHandler::PauseScreen)
      .field("GCScreen", &GameplayScreensHandler::GCScreen)
      .field("GFScreen", &GameplayScreensHandler::GFScreen)
      .field("RandomCardScreen", &GameplayScreensHandler::RandomCardScreen)
      .field("GiveCardOnLevelComplete", &GameplayScreensHandler::GiveCardOnLevelComplete)
      .operation("PauseButtonPressed", &GameplayScreensHandler::PauseButtonPressed)
      .operation("ResumeButtonPressed", &GameplayScreensHandler::ResumeButtonPressed)
      .operation("LevelDidCompletedNonStatic", &GameplayScreensHandler::LevelDidCompletedNonStatic)
      .operation("GiftDidGivenNonStatic", &GameplayScreensHandler::GiftDidGivenNonStatic)
      .operation("ShowLevelCompleteScreen", &GameplayScreensHandler::ShowLevelCompleteScreen)
      .operation("LevelDidFailedNonStatic", &GameplayScreensHandler::LevelDidFailedNonStatic)
      .operation("RestartButtonPressed", &GameplayScreensHandler::RestartButtonPressed)
      .operation("NextLevelButtonPressed", &GameplayScreensHandler::NextLevelButtonPressed)
      .operation("HomeButtonPressed", &GameplayScreensHandler::HomeButtonPressed);
}

namespace {
bool shown(const engine::ObjectRef& o) { return o && o->activeSelf(); }
}  // namespace

void GameplayScreensHandler::start() {
  Instance = this;
  struct Named {
    // A reference, so an object found by name lands in the member itself and not in the loop's
    // copy.
    engine::ObjectRef& screen;
    const char* name;
  };
  for (Named n : {Named{PauseScreen, "PauseScreen"}, Named{GCScreen, "GameCompleteScreen"},
                  Named{GFScreen, "GameFailScreen"}}) {
    // The name lookup is only a fallback for a screen the scene left unbound. One found neither
    // way stays null, and later calls skip it.
    if (!n.screen) n.screen = world().find(n.name);
    if (n.screen) n.screen->setActive(false);
  }
}

void GameplayScreensHandler::PauseButtonPressed() {
  // Set before the check, so the game slows even when there is no pause screen to show.
  time().timeScale = kScreenTimeScale;
  if (!PauseScreen || shown(PauseScreen)) return;
  PauseScreen->setActive(true);
}

void GameplayScreensHandler::ResumeButtonPressed() {
  time().timeScale = 1.0f;
  if (shown(PauseScreen)) PauseScreen->setActive(false);
}

void GameplayScreensHandler::LevelDidCompleted() {
  if (Instance) Instance->levelCompleted();
}

void GameplayScreensHandler::levelCompleted() {
  time().timeScale = kScreenTimeScale;
  // The gift card needs both the flag and a bound screen; lacking either, the level goes straight
  // to its complete screen.
  if (GiveCardOnLevelComplete && RandomCardScreen)
    RandomCardScreen->setActive(true);
  else
    ShowLevelCompleteScreen();
}

void GameplayScreensHandler::GiftDidGivenNonStatic() {
  engine::Log::info("Gift Did Given Non Static");
  ShowLevelCompleteScreen();
}

void GameplayScreensHandler::ShowLevelCompleteScreen() {
  // A repeated call while the screen is up ends here, before the store is touched.
  if (shown(GCScreen)) return;
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  // Counted wide, so a stored level at the integer limit cannot wrap.
  const std::int64_t next = std::int64_t{store.getInt(keys::SelectedLevel)} + 1;
  // Only finishing the newest unlocked level opens another. With 5 of 10 unlocked, finishing level
  // 4 gives next = 5 and stores 6; replaying level 2 gives 3 and changes nothing. At level 9, next
  // = 10 fails the second test. That test also keeps next + 1 within int.
  if (next == store.getInt(keys::UnlockedLevelsCount) && next < store.getInt(keys::TotalLevels))
    store.setInt(keys::UnlockedLevelsCount, static_cast<int>(next + 1));
  if (GCScreen) GCScreen->setActive(true);
}

void GameplayScreensHandler::LevelDidFailed() {
  if (Instance) Instance->levelFailed();
}

void GameplayScreensHandler::levelFailed() {
  if (shown(GFScreen)) return;
  if (GFScreen) GFScreen->setActive(true);
  time().timeScale = kScreenTimeScale;
}

void GameplayScreensHandler::RestartButtonPressed() {
  time().timeScale = 1.0f;
  // Stored before the loading scene is requested, so the name is already in place when that scene
  // starts.
  engine::SettingsService::of(engine()).setString(keys::TOLVSceneToLoadName, "Gameplay");
  engine().scenes().load(menus::TOLVApplication::kLoadingScene);
}

void GameplayScreensHandler::NextLevelButtonPressed() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  const int level = store.getInt(keys::SelectedLevel);
  // With 10 levels, level 8 moves on to 9, while 9 stays and is played again. The subtraction is
  // done in 64 bits so a total at the lowest integer cannot wrap.
  if (level < std::int64_t{store.getInt(keys::TotalLevels)} - 1) store.setInt(keys::SelectedLevel, level + 1);
  RestartButtonPressed();
}

void GameplayScreensHandler::HomeButtonPressed() {
  time().timeScale = 1.0f;
  menus::TOLVApplication::LoadLevel(engine(), "LevelSelection");
}

}  // namespace ride
