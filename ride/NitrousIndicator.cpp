/*
 * Drains a class-wide nitrous level while isNitrousOn is set and writes the matching speed factor
 * into playerBIKEControl. UpdateNitrousDisplay() both draws the level and ends the burn when the
 * tank runs out. The on and off calls act on the instance in Static, the one enabled last,
 * whichever instance they are called on.
 */
#include "ride/NitrousIndicator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberFormat.h"
#include "engine/tween/Tweener.h"
#include "ride/playerBIKEControl.h"

namespace ride {

void NitrousIndicator::reflect(engine::Reflector<NitrousIndicator>& r) {
  r.field("isNitrousOn", &NitrousIndicator::isNitrousOn)
      .field("nitrousDecrementSpeed", &NitrousIndicator::nitrousDecrementSpeed)
      .field("nitroBG", &NitrousIndicator::nitroBG)
      .field("countDown", &NitrousIndicator::countDown)
      .field("scaler", &NitrousIndicator::scaler)
      .operation("UpdateNitrousDisplay", &NitrousIndicator::UpdateNitrousDisplay)
      .operation("setNitrosOn", &NitrousIndicator::setNitrosOn)
      .operation("setNitrosOFF", &NitrousIndicator::setNitrosOFF)
      .operation("ChangeTextValue", &NitrousIndicator::ChangeTextValue)
      .operation("destroyTimer", &NitrousIndicator::destroyTimer)
      .operation("timerDone", &NitrousIndicator::timerDone);
}

void NitrousIndicator::onEnable() {
  // The level is class-wide and outlives the component, so each enabling has to refill it.
  NitrousCount = 100.0f;
  Static = this;
  UpdateNitrousDisplay();
}

void NitrousIndicator::update() {
  if (!isNitrousOn) return;
  // Written before the display call, so that when the tank runs out in this frame the reset to 1
  // there is what stays.
  playerBIKEControl::isDoubleSpeed = playerBIKEControl::kNitrousSpeedFactor;
  // At 20 per second a full tank reaches the cut-off of 1 after about 4.95 seconds. A level above
  // 100 drops to at most 100 in the first burning frame.
  NitrousCount = std::clamp(NitrousCount - nitrousDecrementSpeed * time().deltaTime, 0.0f, 100.0f);
  UpdateNitrousDisplay();
}

void NitrousIndicator::UpdateNitrousDisplay() {
  if (nitroBG) nitroBG->fillAmount = NitrousCount / 100.0f;
  if (NitrousCount <= 1.0f) {
    isNitrousOn = false;
    playerBIKEControl::isDoubleSpeed = 1.0f;
  }
  if (countDown) countDown->text = engine::format::padded(engine::mathf::roundToInt(NitrousCount), 3);
}

void NitrousIndicator::setNitrosOn() {
  // Sets only the flag; the speed factor follows in the next update().
  if (Static) Static->isNitrousOn = true;
}

void NitrousIndicator::setNitrosOFF() {
  if (Static) Static->isNitrousOn = false;
  playerBIKEControl::isDoubleSpeed = 1.0f;
}

void NitrousIndicator::ChangeTextValue(float n) {
  if (countDown) countDown->text = std::to_string(engine::mathf::roundToInt(n));
}

void NitrousIndicator::destroyTimer() { world().destroy(object()); }

void NitrousIndicator::timerDone() {
  auto* tweener = engine().system<engine::Tweener>();
  if (!tweener) return;
  if (scaler) tweener->rotateTo(*scaler, {0.0f, 0.0f, 180.0f}, {.duration = 0.3f});
  tweener->moveTo(object(), {-20.0f, 0.0f, 0.0f},
                  {.duration = 1.0f, .ease = engine::EaseType::EaseInOutBack});
}

}  // namespace ride
