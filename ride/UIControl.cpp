/*
 * Runs the ride's display from update(): touches are turned into object names, then keys are read,
 * then the needle turns. Presses only paint pictures and switch nitrous on; releases run the
 * button methods, which load scenes, change the time scale or turn to the camera. The scoring
 * calls keep totals that gameOverStatus() converts into coins. Nitrous is shared with
 * NitrousIndicator and the bicycle's class-wide isDoubleSpeed. A pause lasts until resume, restart
 * or main menu sets the time scale back to 1.
 */
#include "ride/UIControl.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ads/AdInitializer.h"
#include "engine/platform/Browser.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsService.h"
#include "ride/BIKECamera.h"
#include "ride/GamePlayController.h"
#include "ride/NitrousIndicator.h"
#include "ride/playerBIKEControl.h"
#include "sound/GamePlaySoundController.h"

namespace ride {

namespace keys = core::StoreKeys;

void UIControl::reflect(engine::Reflector<UIControl>& r) {
  r.field("buttonTex", &UIControl::buttonTex)
      .field("pauseButtonTex", &UIControl::pauseButtonTex)
      .field("nitrousButton", &UIControl::nitrousButton)
      .field("brakeButtonTex", &UIControl::brakeButtonTex)
      .field("CameraChangeAngleText", &UIControl::CameraChangeAngleText)
      .field("neddleIndex", &UIControl::neddleIndex)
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
      .field("UICamera", &UIControl::UICamera)
      .field("buttonRenders", &UIControl::buttonRenders)
      .field("pauseButtonRenderer", &UIControl::pauseButtonRenderer)
      .field("nitrousButtonRenderer", &UIControl::nitrousButtonRenderer)
      .field("brakeRenderer", &UIControl::brakeRenderer)
      .field("CameraChangeAngleRenderer", &UIControl::CameraChangeAngleRenderer)
      .field("messageParent", &UIControl::messageParent)
      .field("coinMessageText", &UIControl::coinMessageText)
      .field("coinMessageLabel", &UIControl::coinMessageLabel)
      .field("speedoMeterNeedle", &UIControl::speedoMeterNeedle)
      .field("needleRotations", &UIControl::needleRotations)
      .field("socialPageAddress", &UIControl::socialPageAddress)
      .operation("onGameEnd", &UIControl::onGameEnd)
      .operation("RestartClick", &UIControl::RestartClick)
      .operation("MainMenuClick", &UIControl::MainMenuClick)
      .operation("ResumeClick", &UIControl::ResumeClick)
      .operation("PausedClick", &UIControl::PausedClick)
      .operation("CameraClick", &UIControl::CameraClick)
      .operation("NitrousClick", &UIControl::NitrousClick)
      .operation("showCoinAwardMessage", &UIControl::showCoinAwardMessage)
      .operation("LoadingBg", &UIControl::LoadingBg);
}

namespace {
void show(const engine::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

// Gives a button its normal (0) or pressed (1) picture; a button without one keeps its look.
void paint(const engine::Ref<engine::MeshRenderer>& renderer, const UIControl::Pictures& pictures,
           std::size_t which) {
  if (!renderer || which >= pictures.size() || !pictures[which]) return;
  if (engine::Material* m = renderer->material(0)) m->setMainTexture(pictures[which]);
}

// The menu buttons share one pair of pictures in buttonTex. An entry past the end of buttonRenders
// is ignored, so a scene with fewer than five renderers still works with the fixed indices used
// below.
void paintEntry(const UIControl& hud, std::size_t entry, std::size_t which) {
  if (entry < hud.buttonRenders.size()) paint(hud.buttonRenders[entry], hud.buttonTex, which);
}

constexpr std::size_t kNormal = 0;
constexpr std::size_t kPressed = 1;
}  // namespace

void UIControl::onEnable() {
  show(incrementScore, false);
  Static = this;
  // The lambda captures this, so the subscription is kept in onEnd_ and dropped in onDisable();
  // otherwise the event could call into a display that is gone.
  onEnd_ = {playerBIKEControl::gameEnded, [this] { onGameEnd(); }};
  show(TutorialParent, true);
  show(pauseController, false);
}

void UIControl::onDisable() { onEnd_.reset(); }

void UIControl::update() {
  const engine::Input& in = input();
  if (in.getMouseButtonDown(0)) downState(in.mousePosition());
  if (in.getMouseButtonUp(0)) upState(in.mousePosition());
  readKeys();
  turnNeedle();
}

// Gives the name of the object that the interface camera's ray hits. A missing or disabled camera,
// no physics, a miss or a hit without an object give an empty name, which matches none of the
// button names, so no button reacts.
std::string UIControl::touchedName(engine::Vec2 screenPoint) const {
  auto* physics = engine().system<engine::PhysicsWorld>();
  if (!UICamera || !UICamera->isActiveAndEnabled() || !physics) return {};
  engine::RaycastHit hit;
  if (!physics->raycast(UICamera->screenPointToRay(screenPoint), hit, {.maxDistance = kTouchReach}))
    return {};
  engine::Object* o = hit.object();
  return o ? o->name() : std::string();
}

void UIControl::downState(engine::Vec2 screenPoint) {
  const std::string name = touchedName(screenPoint);
  if (name == "PlayAgain") {
    paintEntry(*this, 0, kPressed);
  } else if (name == "mainmenu") {
    // Both mainmenu buttons carry the same object name, so the hit can't tell them apart and both
    // renderers are painted.
    paintEntry(*this, 1, kPressed);
    paintEntry(*this, 4, kPressed);
  } else if (name == "fShare") {
    paintEntry(*this, 2, kPressed);
  } else if (name == "resume") {
    paintEntry(*this, 3, kPressed);
  } else if (name == "pauseIngame") {
    paint(pauseButtonRenderer, pauseButtonTex, kPressed);
  } else if (name == "NitrousButton") {
    // The same limit as for the keys and NitrousClick(): exactly 1 is too little, 1.3 is enough.
    // Without enough the button neither switches nitrous on nor looks pressed.
    if (NitrousIndicator::NitrousCount > 1.0f) {
      nitrousOn();
      paint(nitrousButtonRenderer, nitrousButton, kPressed);
    }
  } else if (name == "BrakeButton") {
    // The picture only: braking itself comes from the on-screen brake control.
    paint(brakeRenderer, brakeButtonTex, kPressed);
  } else if (name == "CameraChangeAngleBtn") {
    paint(CameraChangeAngleRenderer, CameraChangeAngleText, kPressed);
  }
}

void UIControl::upState(engine::Vec2 screenPoint) {
  // Restored whatever lies under the release point, since a finger may slide off the button it
  // pressed.
  paint(pauseButtonRenderer, pauseButtonTex, kNormal);
  paint(nitrousButtonRenderer, nitrousButton, kNormal);
  paint(brakeRenderer, brakeButtonTex, kNormal);
  paint(CameraChangeAngleRenderer, CameraChangeAngleText, kNormal);
  paintEntry(*this, 2, kNormal);

  // The object under the release decides the action, not the one pressed. It is looked up before a
  // handler runs, because handlers such as PausedClick() hide and show parts of the display.
  const std::string name = touchedName(screenPoint);
  if (name == "PlayAgain") {
    RestartClick();
  } else if (name == "mainmenu") {
    MainMenuClick();
  } else if (name == "fShare") {
    engine::Browser::open(engine(), socialPageAddress);
  } else if (name == "resume") {
    ResumeClick();
  } else if (name == "pauseIngame") {
    PausedClick();
  } else if (name == "NitrousButton") {
    nitrousOff();
  } else if (name == "CameraChangeAngleBtn") {
    CameraClick();
  }
  for (std::size_t i = 0; i < buttonRenders.size(); ++i) paintEntry(*this, i, kNormal);
}

void UIControl::nitrousOn() {
  if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = true;
}

// Unlike nitrousOn() this also sets the bicycle's multiplier to exactly 1, even without an
// indicator. The bicycle's LiveUpdate() compares with 1.0 to hide the particles, so a value merely
// close to 1 would leave them showing.
void UIControl::nitrousOff() {
  if (NitrousIndicator::Static) NitrousIndicator::Static->isNitrousOn = false;
  playerBIKEControl::isDoubleSpeed = 1.0f;
}

// Works on key edges: the nitrous level is tested at the press, and the release ends nitrous
// whatever the level is by then. The brake keys change the picture alone, as the touch button
// does.
void UIControl::readKeys() {
  const engine::Input& in = input();
  using engine::Key;
  if ((in.getKeyDown(Key::Up) || in.getKeyDown(Key::RightCtrl)) && NitrousIndicator::NitrousCount > 1.0f) {
    nitrousOn();
    paint(nitrousButtonRenderer, nitrousButton, kPressed);
  }
  if (in.getKeyUp(Key::Up) || in.getKeyUp(Key::RightCtrl)) {
    nitrousOff();
    paint(nitrousButtonRenderer, nitrousButton, kNormal);
  }
  if (in.getKeyDown(Key::Down) || in.getKeyDown(Key::Space)) paint(brakeRenderer, brakeButtonTex, kPressed);
  if (in.getKeyUp(Key::Down) || in.getKeyUp(Key::Space)) paint(brakeRenderer, brakeButtonTex, kNormal);
}

void UIControl::turnNeedle() {
  if (!speedoMeterNeedle || needleRotations.empty()) return;
  // An unknown needle state reads as the normal one rather than past the end of the table.
  const std::size_t state = neddleIndex >= 0 && static_cast<std::size_t>(neddleIndex) < needleRotations.size()
                                ? static_cast<std::size_t>(neddleIndex)
                                : 0;
  // The selected bus number is added as degrees: a table angle of 40 with bus 2 aims at 42, before
  // the random term.
  const int bus = engine::SettingsService::of(engine()).getInt(keys::SelectedBus);
  // A fresh random term every frame makes the needle tremble.
  const float target =
      needleRotations[state] + static_cast<float>(bus) + static_cast<float>(random().range(-3, 3));
  engine::Transform& needle = speedoMeterNeedle->transform();
  // Covers one hundredth of the remaining turn a frame, so a 40 degree gap closes by 0.4 degrees
  // on the first frame. The small step also softens the tremble. The rate follows frames, not
  // seconds.
  needle.setRotation(
      engine::mathf::slerp(needle.rotation(), engine::quatFromEuler(0.0f, 0.0f, target), 0.01f));
}

int UIControl::closeCallPoints(int selectedBus) {
  switch (selectedBus) {
    case 0: return 10;
    case 1: return 20;
    case 2: return 40;
    default: return 15;
  }
}

void UIControl::playScoreTick() {
  if (auto* sound = GamePlayController::SoundHandler.get(); sound && sound->CrossSource)
    sound->CrossSource->play();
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

// Settles the ride: shows the score, stores a new best distance and pays the award. Each call adds
// the award to TotalCoins again, so it belongs once at the end of a ride, after the last
// SetScore().
void UIControl::gameOverStatus() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  if (finalScoreText) finalScoreText->text = std::to_string(totalScore);
  if (GamePlayController::distanceTravelled >= store.getInt(keys::BestDistance))
    store.setInt(keys::BestDistance, GamePlayController::distanceTravelled);
  // Read back after the possible write, so a record set on this ride is the one shown.
  if (bestDistance) bestDistance->text = std::to_string(store.getInt(keys::BestDistance)) + " m";
  // Worked out wide: a score near the integer limit must not wrap the award.
  const auto wide = static_cast<std::int64_t>(static_cast<double>(totalScore) * 2.5) + 50;
  // A score of 15 gives 37.5, cut to 37, plus 50, an award of 87; a score of 0 still pays 50. The
  // cap keeps the cast to int in range.
  const int award = static_cast<int>(std::min<std::int64_t>(wide, std::numeric_limits<int>::max()));
  if (coinsAward) coinsAward->text = std::to_string(award);
  engine::Log::info("value is {}", totalScore);
  store.addInt(keys::TotalCoins, award);
}

// isGameEnded is class-wide and set by the crash, so it is cleared before the new ride is loaded.
// The time scale goes back to 1 in case the ride was paused.
void UIControl::RestartClick() {
  GamePlayController::isGameEnded = false;
  show(GameEndMenu, false);
  show(Loading, true);
  engine().scenes().load("Gameplay");
  time().timeScale = 1.0f;
}

void UIControl::MainMenuClick() {
  show(Loading, true);
  // The pause menu has this button too: a menu opened at time scale 0 would stand still.
  time().timeScale = 1.0f;
  engine().scenes().load("MainMenu");
  ads::AdInitializer::ShowBackToMainMenuScreenAdd();
}

// ResumeClick() mirrors this list: an object hidden here has to be shown there, or it stays away
// after the pause.
void UIControl::PausedClick() {
  time().timeScale = 0.0f;
  show(pauseController, true);
  show(coinIngameCointainer, false);
  show(distanceInGameContainer, false);
  show(NitrousUiParent, false);
  show(pauseButton, false);
  ads::AdInitializer::ShowGamePausedAdd();
}

void UIControl::ResumeClick() {
  time().timeScale = 1.0f;
  show(pauseButton, true);
  show(pauseController, false);
  show(coinIngameCointainer, true);
  show(distanceInGameContainer, true);
  show(NitrousUiParent, true);
}

void UIControl::CameraClick() {
  if (BIKECamera::Static) BIKECamera::Static->ChangeCamera();
}

void UIControl::NitrousClick(bool on) {
  if (on) {
    if (NitrousIndicator::NitrousCount > 1.0f) nitrousOn();
  } else {
    nitrousOff();
  }
}

// While the message is up, or when there is none, the call returns before the coins are added. So
// the 10 coins are given once per showing, and the message has to be switched off before it can
// pay again.
void UIControl::showCoinAwardMessage() {
  if (!messageParent || messageParent->activeSelf()) return;
  if (coinMessageText) coinMessageText->text = "+ 10";
  if (coinMessageLabel) coinMessageLabel->text = "+ 10";
  GamePlayController::collectedCoinsCounts += 10;
  messageParent->setActive(true);
}

void UIControl::LoadingBg() {
  engine().scenes().load("Gameplay");
  show(Loading, false);
}

void UIControl::onGameEnd() {
  show(pauseMenu, false);
  show(coinIngameCointainer, false);
  show(distanceInGameContainer, false);
  show(NitrousUiParent, false);
  show(pauseButton, false);
}

}  // namespace ride
