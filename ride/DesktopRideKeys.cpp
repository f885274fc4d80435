/*
 * Translates key presses and releases into the same calls the ride's buttons use, passing throttle
 * and brake to the controller and camera and pause to the HUD.
 */
#include "ride/DesktopRideKeys.h"

#include "engine/core/Engine.h"
#include "ride/GamePlayController.h"
#include "ride/UIControl.h"

namespace ride {

void DesktopRideKeys::reflect(engine::Reflector<DesktopRideKeys>& r) {
  r.field("controller", &DesktopRideKeys::controller);
}

void DesktopRideKeys::update() {
  if (!controller) return;
  const engine::Input& in = input();
  using engine::Key;
  const bool throttleDown = in.getKeyDown(Key::W) || in.getKeyDown(Key::Up);
  // A release counts only when neither key is still held: with W and Up both down, letting go of W
  // keeps the throttle on.
  const bool throttleUp =
      (in.getKeyUp(Key::W) || in.getKeyUp(Key::Up)) && !in.getKey(Key::W) && !in.getKey(Key::Up);
  if (throttleDown) controller->RaceClick(true);
  if (throttleUp) controller->RaceClick(false);
  const bool brakeDown = in.getKeyDown(Key::S) || in.getKeyDown(Key::Down);
  const bool brakeUp =
      (in.getKeyUp(Key::S) || in.getKeyUp(Key::Down)) && !in.getKey(Key::S) && !in.getKey(Key::Down);
  if (brakeDown) controller->BreakClick(true);
  if (brakeUp) controller->BreakClick(false);

  // Placed after the throttle and brake so that their releases still reach the controller once the
  // ride has ended.
  if (GamePlayController::isGameEnded) return;  // the end screen has buttons of its own
  UIControl* hud = UIControl::Static.get();
  const float scale = time().timeScale;
  // The camera changes only at normal speed, not while paused or slowed.
  if (in.getKeyDown(Key::C) && scale == 1.0f && hud) hud->CameraClick();
  if (in.getKeyDown(Key::P) && hud) {
    // Paused rides stand at time scale 0; the exit dialogue's crawl is left to its own buttons.
    if (scale == 0.0f)
      hud->ResumeClick();
    else if (scale == 1.0f)
      hud->PausedClick();
  }
}

}  // namespace ride
