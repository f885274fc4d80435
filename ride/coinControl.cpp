/*
 * Resizes its catch box on the bicycle's magnet events and, once moveToPlayer is set, flies the
 * coin to the bicycle's thisPosition, pays out on arrival and destroys it.
 */
#include "ride/coinControl.h"

#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "ride/NitrousIndicator.h"
#include "ride/playerBIKEControl.h"
#include "sound/SoundController.h"

namespace ride {

void coinControl::reflect(engine::Reflector<coinControl>& r) {
  r.field("thisTrans", &coinControl::thisTrans)
      .field("box", &coinControl::box)
      .field("originalScale", &coinControl::originalScale)
      .field("moveToPlayer", &coinControl::moveToPlayer)
      .operation("onMagenetPower", &coinControl::onMagenetPower)
      .operation("offMagenetPower", &coinControl::offMagenetPower)
      .operation("onGameEnd", &coinControl::onGameEnd)
      .operation("resetSize", &coinControl::resetSize);
}

void coinControl::onEnable() {
  thisTrans = object();
  box = object().getComponent<engine::BoxCollider>();
  // Taken before the magnet call below can widen the box.
  if (box) originalScale = box->size();
  onMagnet_ = {playerBIKEControl::switchOnMagnetPower, [this] { onMagenetPower(); }};
  offMagnet_ = {playerBIKEControl::switchOFFMagnetPower, [this] { offMagenetPower(); }};
  onEnd_ = {playerBIKEControl::gameEnded, [this] { onGameEnd(); }};
  // A coin enabled while a magnet is running has missed the switch-on event, so the class-wide
  // flag stands in for it.
  if (isONMagetPower) onMagenetPower();
}

// Dropped here because the callbacks capture this coin.
void coinControl::onDisable() {
  onMagnet_.reset();
  offMagnet_.reset();
  onEnd_.reset();
}

void coinControl::onMagenetPower() {
  isONMagetPower = true;
  if (box) box->setSize(engine::Vec3(kMagnetBox));
}

void coinControl::offMagenetPower() {
  isONMagetPower = false;
  resetSize();
}

void coinControl::resetSize() {
  if (box) box->setSize(originalScale);
}

void coinControl::onGameEnd() { world().destroy(object()); }

void coinControl::update() {
  if (!moveToPlayer) return;
  const engine::Vec3 target = playerBIKEControl::thisPosition;
  // Per frame, not per second: the flight is part of the pick-up's look, not of the ride's pace.
  const engine::Vec3 next = engine::mathf::moveTowards(transform().position(), target,
                                                       kFlightStep * playerBIKEControl::isDoubleSpeed);
  transform().setPosition(next);
  // The coin lands on the bicycle's published position; reaching it counts as arriving (it can
  // never get strictly behind a point it moves onto).
  if (next.z > target.z) return;
  // Only z decides arrival: a coin 5 m straight ahead of a standing bicycle comes to 3 m, 1 m and
  // 0 at normal speed, so it arrives on the third frame.
  moveToPlayer = false;
  // The level is tested before the addition, so 99.9 becomes 100.2, and from 100 on nothing is
  // added.
  if (NitrousIndicator::NitrousCount < 100.0f) NitrousIndicator::NitrousCount += kNitrousOnArrival;
  if (NitrousIndicator::Static) NitrousIndicator::Static->UpdateNitrousDisplay();
  if (sound::SoundController::Static) sound::SoundController::Static->playCoinHit();
  world().destroy(object());
}

}  // namespace ride
