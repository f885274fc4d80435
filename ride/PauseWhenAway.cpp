/*
 * Calls the interface's own pause handler when input reports lost focus, provided the ride is
 * running at exactly full speed.
 */
#include "ride/PauseWhenAway.h"

#include "engine/core/Engine.h"
#include "ride/GamePlayController.h"
#include "ride/UIControl.h"

namespace ride {

void PauseWhenAway::reflect(engine::Reflector<PauseWhenAway>&) {}

void PauseWhenAway::update() {
  if (!input().focusLost() || GamePlayController::isGameEnded) return;
  UIControl* hud = UIControl::Static.get();
  if (hud && time().timeScale == 1.0f) hud->PausedClick();
}

}  // namespace ride
