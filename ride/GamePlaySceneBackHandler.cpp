#include "ride/GamePlaySceneBackHandler.h"

#include "ads/AdInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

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
  if (!input().backPressed()) return;
  engine::Log::info("Escape Button Pressed");
  if (ExitDialogueInstance) {
    time().timeScale = 1.0f;
    world().destroy(*ExitDialogueInstance);
    ExitDialogueInstance = nullptr;
    engine::Log::info("Destroy Exit Dialogue");
    return;
  }
  engine::Log::info("Instantiating Exit Dialogue");
  if (!ExitDialogue) {
    engine::Log::warning("The ride has no exit dialogue to show");
    return;
  }
  engine::Object* copy = world().instantiate(*ExitDialogue);
  if (!copy) return;
  copy->setActive(true);  // the template waits asleep
  ExitDialogueInstance = copy;
}

}  // namespace ride
