#include "ride/DesktopRideKeys.h"

#include "engine/core/Engine.h"
#include "ride/GamePlayController.h"

namespace ride {

void DesktopRideKeys::update() {
  if (!controller) return;
  const engine::Input& in = input();
  using engine::Key;
  const bool throttleDown = in.getKeyDown(Key::W) || in.getKeyDown(Key::Up);
  const bool throttleUp = (in.getKeyUp(Key::W) || in.getKeyUp(Key::Up)) && !in.getKey(Key::W) && !in.getKey(Key::Up);
  if (throttleDown) controller->RaceClick(true);
  if (throttleUp) controller->RaceClick(false);
  const bool brakeDown = in.getKeyDown(Key::S) || in.getKeyDown(Key::Down);
  const bool brakeUp = (in.getKeyUp(Key::S) || in.getKeyUp(Key::Down)) && !in.getKey(Key::S) && !in.getKey(Key::Down);
  if (brakeDown) controller->BreakClick(true);
  if (brakeUp) controller->BreakClick(false);
}

}  // namespace ride
