/*
 * Runs the end-of-ride screen as a chain in which the end of one step starts the next. onEnable
 * starts the coin count, the count's completion callback calls startDistanceCount, that count's
 * completion calls BestDistance, and BestDistance schedules showButtons by name half a second
 * later. The figures come from the class-wide counters of GamePlayController, while the wallet and
 * the best distance live in the settings store. Two members carry values from the first step to
 * the last ones: the buttons' original places, and the best distance read before this screen
 * writes a new one.
 */
#include "ride/EndScoreDisplayer.h"

#include <string>

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsService.h"
#include "engine/tween/Tweener.h"
#include "ride/GamePlayController.h"
#include "sound/SoundController.h"

namespace ride {

// BestDistance schedules showButtons by the same string that is registered here, so a rename has
// to change both places.
void EndScoreDisplayer::reflect(engine::Reflector<EndScoreDisplayer>& r) {
  r.field("coinsText", &EndScoreDisplayer::coinsText)
      .field("distancetext", &EndScoreDisplayer::distancetext)
      .field("bestDistanceText", &EndScoreDisplayer::bestDistanceText)
      .field("walletText", &EndScoreDisplayer::walletText)
      .field("coins", &EndScoreDisplayer::coins)
      .field("playAgainButton", &EndScoreDisplayer::playAgainButton)
      .field("mainMenuButton", &EndScoreDisplayer::mainMenuButton)
      .field("FbButton", &EndScoreDisplayer::FbButton)
      .field("NewSticker", &EndScoreDisplayer::NewSticker)
      .operation("startDistanceCount", &EndScoreDisplayer::startDistanceCount)
      .operation("BestDistance", &EndScoreDisplayer::BestDistance)
      .operation("showButtons", &EndScoreDisplayer::showButtons);
}

namespace {

// Called from the update callbacks of both counts, so the sound is asked for once per tween
// update, not once per coin or metre.
void playCoinSound() {
  if (sound::SoundController::Static) sound::SoundController::Static->playCoinHit();
}

// An unset text is skipped, which is what lets walletText stay optional.
void setText(const engine::Ref<engine::WorldText>& t, std::string s) {
  if (t) t->text = std::move(s);
}

// A 3D text turns red over a second, after `delay` seconds.
void turnRed(engine::Tweener& tweener, const engine::Ref<engine::WorldText>& t, float delay) {
  if (!t) return;
  // The getter and setter below capture this raw pointer, so the text has to live until its colour
  // tween ends.
  engine::WorldText* text = t.get();
  tweener.colorTo(
      text->object(),
      {.get = [text] { return text->color; }, .set = [text](const engine::Color& c) { text->color = c; }},
      engine::Color::red(), {.duration = 1.0f, .delay = delay});
}

// A button that is still moving takes no tap: a tap meant for one must not land on another
// sliding past.
void takeTaps(const engine::ObjectRef& button, bool on) {
  if (!button) return;
  for (engine::Collider* c : button->getComponentsInChildren<engine::Collider>(true)) c->setEnabled(on);
}

}  // namespace

void EndScoreDisplayer::onEnable() {
  // The index ties this list to slide and originalPositions, and showButtons lists the buttons in
  // the same order; a change of order has to be made in both methods.
  const engine::ObjectRef buttons[] = {playAgainButton, mainMenuButton, FbButton};
  const float slide[] = {kButtonSlide, -kButtonSlide, kButtonSlide};
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i]) continue;
    engine::Transform& t = buttons[i]->transform();
    // Read before the shift on the next line, and kept as a local position because showButtons
    // tweens back with isLocal set.
    originalPositions[static_cast<std::size_t>(i)] = t.localPosition();
    t.setPosition(t.position() + t.right() * slide[i]);
    takeTaps(buttons[i], false);
  }
  // Both texts read zero during the 1.2 seconds before the coin count begins.
  setText(coinsText, "0");
  setText(distancetext, "0");

  if (auto* tweener = engine().system<engine::Tweener>()) {
    // With 37 coins and a start value of 0, the text holds for 1.2 seconds, climbs to 37 over the
    // next second, and then the distance count starts.
    tweener->valueTo(object(), coins, static_cast<float>(GamePlayController::collectedCoinsCounts),
                     {.duration = 1.0f,
                      .delay = 1.2f,
                      .ease = engine::EaseType::EaseInOutCubic,
                      .onUpdateCallback =
                          [this](float v) {
                            setText(coinsText, std::to_string(engine::mathf::roundToInt(v)));
                            playCoinSound();
                          },
                      .onCompleteCallback = [this] { startDistanceCount(); }});
    turnRed(*tweener, coinsText, 1.2f);
  }
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  // The ride stores its best distance as the screen opens; the badge compares with the best
  // the player had before this ride.
  bestBefore_ = store.getFloat(core::StoreKeys::BestDistance);
  // Does not wait for the count above: the wallet has the coins even if the screen is left halfway
  // through the animation.
  store.addInt(core::StoreKeys::TotalCoins, GamePlayController::collectedCoinsCounts);
  if (sound::SoundController::Static && sound::SoundController::Static->BgSoundsObj)
    sound::SoundController::Static->BgSoundsObj->setActive(false);
}

void EndScoreDisplayer::startDistanceCount() {
  if (auto* tweener = engine().system<engine::Tweener>()) {
    tweener->valueTo(object(), 0.0f, static_cast<float>(GamePlayController::distanceTravelled),
                     {.duration = 1.0f,
                      .ease = engine::EaseType::EaseInOutCubic,
                      .onUpdateCallback =
                          [this](float v) {
                            playCoinSound();
                            setText(distancetext, std::to_string(engine::mathf::roundToInt(v)) + "m");
                          },
                      .onCompleteCallback = [this] { BestDistance(); }});
    // No delay here, because the distance count starts at once; the coin text waits 1.2 seconds to
    // match its own count.
    turnRed(*tweener, distancetext, 0.0f);
  }
  if (sound::SoundController::Static) sound::SoundController::Static->PlayPowerPickUp();
}

void EndScoreDisplayer::BestDistance() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  const auto travelled = static_cast<float>(GamePlayController::distanceTravelled);
  // Strictly less, so equalling the old best earns no badge: with 350 before the ride, 350 shows
  // none and 351 does.
  if (bestBefore_ < travelled) {
    auto* tweener = engine().system<engine::Tweener>();
    if (NewSticker) {
      NewSticker->setActive(true);
      if (tweener) tweener->scaleTo(*NewSticker, engine::Vec3(3.0f), {.duration = 0.5f});
    }
    if (engine::Camera* main = engine::Camera::main(world()); main && tweener)
      tweener->punchRotation(main->object(), engine::Vec3(0.3f), {.duration = 0.5f});
    store.setFloat(core::StoreKeys::BestDistance, travelled);
  }
  // Read back after the possible write, so one line serves both cases: with 350 stored before, a
  // ride of 420 shows "420m" and a ride of 300 shows "350m".
  setText(bestDistanceText,
          std::to_string(engine::mathf::roundToInt(store.getFloat(core::StoreKeys::BestDistance))) + "m");
  invoke("showButtons", 0.5f);
}

void EndScoreDisplayer::showButtons() {
  // By now both of the ride's payments (the coins collected, the award) are in the wallet.
  setText(walletText,
          std::to_string(engine::SettingsService::of(engine()).getInt(core::StoreKeys::TotalCoins)));
  if (sound::SoundController::Static) sound::SoundController::Static->PlaySlider();
  if (!showFullScreenAd.empty()) showFullScreenAd.raise();
  auto* tweener = engine().system<engine::Tweener>();
  if (!tweener) return;
  const engine::ObjectRef buttons[] = {playAgainButton, mainMenuButton, FbButton};
  // Each slide lasts half a second, so they end at 0.5, 1.1 and 1.8 seconds and no two buttons
  // move at the same time.
  const float delays[] = {0.0f, 0.6f, 1.3f};
  for (std::size_t i = 0; i < 3; ++i)
    if (buttons[i])
      tweener->moveTo(*buttons[i], originalPositions[i],
                      {.duration = 0.5f,
                       .delay = delays[i],
                       .ease = engine::EaseType::EaseInOutBounce,
                       .isLocal = true,
                       .onCompleteCallback = [button = buttons[i]] { takeTaps(button, true); }});
}

}  // namespace ride
