#include "ride/UIControl.h"

#include "cockpit/GamePlaySoundController.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsService.h"
#include "ride/GamePlayController.h"
#include "ride/playerBIKEControl.h"

namespace ride {

namespace keys = StoreKeys;

void UIControl::reflect(engine::Reflector<UIControl>& r) {
  r.field("neddleIndex", &UIControl::neddleIndex)
      .field("totalScore", &UIControl::totalScore)
      .field("totalCoinScore", &UIControl::totalCoinScore)
      .field("pauseMenu", &UIControl::pauseMenu)
      .field("pauseController", &UIControl::pauseController)
      .field("pauseButton", &UIControl::pauseButton)
      .field("coinIngameCointainer", &UIControl::coinIngameCointainer)
      .field("distanceInGameContainer", &UIControl::distanceInGameContainer)
      .field("NitrousUiParent", &UIControl::NitrousUiParent)
      .field("TutorialParent", &UIControl::TutorialParent)
      .field("NitrousParticle", &UIControl::NitrousParticle)
      .field("incrementScore", &UIControl::incrementScore)
      .field("ScoreText", &UIControl::ScoreText)
      .field("coinScore", &UIControl::coinScore)
      .field("finalScoreText", &UIControl::finalScoreText)
      .field("coinsAward", &UIControl::coinsAward)
      .field("bestDistance", &UIControl::bestDistance)
      .operation("SetScore", &UIControl::SetScore)
      .operation("SetCoinScore", &UIControl::SetCoinScore)
      .operation("gameOverStatus", &UIControl::gameOverStatus)
      .field("Loading", &UIControl::Loading)
      .field("GameEndMenu", &UIControl::GameEndMenu)
      .operation("onGameEnd", &UIControl::onGameEnd)
      .operation("RestartClick", &UIControl::RestartClick);
}

namespace {
void show(const engine::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void UIControl::onEnable() {
  show(incrementScore, false);
  Static = this;
  endToken_ = playerBIKEControl::gameEnded.subscribe([this] { onGameEnd(); });
  show(TutorialParent, true);
  show(pauseController, false);
}

void UIControl::onDisable() { playerBIKEControl::gameEnded.unsubscribe(endToken_); }

int UIControl::closeCallPoints(int selectedBus) {
  switch (selectedBus) {
    case 0: return 10;
    case 1: return 20;
    case 2: return 40;
    default: return 15;
  }
}

void UIControl::playScoreTick() {
  if (auto* sound = GamePlayController::SoundHandler.get(); sound && sound->CrossSource) sound->CrossSource->play();
}

void UIControl::popUp(const std::string& text) {
  if (!incrementScore) return;
  incrementScore->setActive(true);
  if (auto* label = incrementScore->getComponentInChildren<engine::Text>(true)) label->text = text;
}

void UIControl::SetScore(int) {
  playScoreTick();
  const int points = closeCallPoints(engine::SettingsService::of(engine()).getInt(keys::SelectedBus));
  popUp("+" + std::to_string(points));
  totalScore += points;
  engine::Log::info("score {}", points);
  if (ScoreText) ScoreText->text = std::to_string(totalScore);
}

void UIControl::SetCoinScore(int) {
  playScoreTick();
  popUp("+1");
  totalCoinScore += 1;
  if (coinScore) coinScore->text = std::to_string(totalCoinScore);
}

void UIControl::gameOverStatus() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  if (finalScoreText) finalScoreText->text = std::to_string(totalScore);
  if (GamePlayController::distanceTravelled >= store.getInt(keys::BestDistance))
    store.setInt(keys::BestDistance, GamePlayController::distanceTravelled);
  if (bestDistance) bestDistance->text = std::to_string(store.getInt(keys::BestDistance)) + " m";
  const int award = static_cast<int>(static_cast<float>(totalScore) * 2.5f) + 50;
  if (coinsAward) coinsAward->text = std::to_string(award);
  engine::Log::info("value is {}", totalScore);
  store.setInt(keys::TotalCoins, store.getInt(keys::TotalCoins) + award);
}

void UIControl::RestartClick() {
  GamePlayController::isGameEnded = false;
  show(GameEndMenu, false);
  show(Loading, true);
  engine().scenes().load("Gameplay");
  time().timeScale = 1.0f;
}

void UIControl::onGameEnd() {
  show(pauseMenu, false);
  show(coinIngameCointainer, false);
  show(distanceInGameContainer, false);
  show(NitrousUiParent, false);
  show(pauseButton, false);
}

}  // namespace ride
