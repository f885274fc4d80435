/*
 * Holds the time scale down from start until one of the two answers sets it back to 1, so any new
 * way out of the dialogue has to restore it too. The scene name read at start is used only by the
 * "yes" answer.
 */
#include "ride/ExitButtonGameplayHandler.h"

#include "ads/AdInitializer.h"

#include "core/TOLVGameplaySettings.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "menus/TOLVApplication.h"
#include "ride/GamePlaySceneBackHandler.h"

namespace ride {

void ExitButtonGameplayHandler::reflect(engine::Reflector<ExitButtonGameplayHandler>& r) {
  r.field("GameplayExitSceneName", &ExitButtonGameplayHandler::GameplayExitSceneName)
      .operation("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed)
      .operation("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed);
}

void ExitButtonGameplayHandler::start() {
  time().timeScale = kCrawl;
  ads::AdInitializer::ShowGameplayExitDialogueAdd();
  // Overwrites whatever the scene configured in this field.
  GameplayExitSceneName = core::TOLVGameplaySettings::getMAIN_MENU_NAME();
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
  time().timeScale = 1.0f;
  // The back key's handler must not think the dialogue is still open.
  if (auto* back = world().findObjectOfType<GamePlaySceneBackHandler>();
      back && back->ExitDialogueInstance.get() == &object())
    back->ExitDialogueInstance = nullptr;
  // Comes last, since the check above still compares against this object.
  world().destroy(object());
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
  // Restored before the level load, because nothing later in this class would do it.
  time().timeScale = 1.0f;
  menus::TOLVApplication::LoadLevel(engine(), GameplayExitSceneName);
  ads::AdInitializer::ShowAdWithEventType(ads::AdvertisementEventType::GameplayHome);
  ads::AdInitializer::ShowIconAdWithEventType(ads::AdvertisementEventType::GameplayHome);
}

}  // namespace ride
