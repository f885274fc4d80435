#include "ride/GamePlaySceneBackHandler.h"

#include "ads/AdInitializer.h"
#include "engine/input/Input.h"
#include "menus/ExitDialogueToggle.h"

namespace ride {

void GamePlaySceneBackHandler::reflect(engine::Reflector<GamePlaySceneBackHandler>& r) {
  r.field("ExitDialogue", &GamePlaySceneBackHandler::ExitDialogue)
      .field("ExitDialogueInstance", &GamePlaySceneBackHandler::ExitDialogueInstance);
}

// The ride has begun: the banner makes way for the ride-start moment.
void GamePlaySceneBackHandler::start() {
  ads::AdInitializer::HideBannerView();
  ads::AdInitializer::ShowGamePlayStartAdd();
}

void GamePlaySceneBackHandler::update() {
  // The dialogue is a scene of its own on top of the ride; its template may sleep among the others.
  if (input().backPressed()) menus::toggleExitDialogue(*this, ExitDialogue, ExitDialogueInstance, nullptr);
}

}  // namespace ride
