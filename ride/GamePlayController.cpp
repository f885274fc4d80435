/*
 * Links the bicycle's controller to the rest of the ride. update reads its speeds each frame,
 * turns them into read-outs and a traffic rhythm, and the rhythm sets repeating timers that call
 * the placement methods by name. Those methods pick a template and put it at a distance ahead of
 * bicycleZ. The coin and distance totals are class-wide, so the end-of-ride counters can read them
 * without a reference to this object. The controller's gameEnded event, subscribed to while this
 * component is enabled, leads to onGameEnd, which clears the timers and schedules the closing
 * screen.
 */
#include "ride/GamePlayController.h"

#include "ads/AdInitializer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/StoreKeys.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberFormat.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Toggle.h"
#include "menus/QualitySettingsDropDown.h"
#include "ride/BIKECamera.h"
#include "ride/NavigationCameraControl.h"
#include "ride/NitrousIndicator.h"
#include "ride/UIControl.h"
#include "ride/coinControl.h"
#include "ride/playerBIKEControl.h"
#include "sound/GamePlaySoundController.h"
#include "sound/SoundSwitch.h"

namespace ride {
namespace {

// Scene references may be left unset; an empty one is skipped, so callers need no checks of their
// own.
void show(const engine::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

void playClip(const engine::ObjectRef& o, const char* clip) {
  if (!o) return;
  if (auto* anim = o->getComponent<engine::Animation>()) anim->play(clip);
}

}  // namespace

// The timers start and cancel methods by these strings, for example "generateTrafficBIKEs" and
// "gameEndMenuActive", so a renamed operation must be renamed in those calls too. onGameEnd is not
// listed because it is reached through the event subscription.
void GamePlayController::reflect(engine::Reflector<GamePlayController>& r) {
  r.field("trafficCars", &GamePlayController::trafficCars)
      .field("trafficPositions", &GamePlayController::trafficPositions)
      .field("coinsParent", &GamePlayController::coinsParent)
      .field("powerPickups", &GamePlayController::powerPickups)
      .field("sideTres", &GamePlayController::sideTres)
      .field("playerBIKEs", &GamePlayController::playerBIKEs)
      .field("ENVIORMENT", &GamePlayController::ENVIORMENT)
      .field("bikeMainCamera", &GamePlayController::bikeMainCamera)
      .field("bikeCameraScript", &GamePlayController::bikeCameraScript)
      .field("navCam", &GamePlayController::navCam)
      .field("gameUi", &GamePlayController::gameUi)
      .field("GameOverController", &GamePlayController::GameOverController)
      .field("gODetail", &GamePlayController::gODetail)
      .field("StarterBtn", &GamePlayController::StarterBtn)
      .field("StartCounter", &GamePlayController::StartCounter)
      .field("BrokenGlass", &GamePlayController::BrokenGlass)
      .field("DashBoard", &GamePlayController::DashBoard)
      .field("NavBackBtn", &GamePlayController::NavBackBtn)
      .field("cameraBtn", &GamePlayController::cameraBtn)
      .field("BlackOut", &GamePlayController::BlackOut)
      .field("Race", &GamePlayController::Race)
      .field("Brake", &GamePlayController::Brake)
      .field("speedText", &GamePlayController::speedText)
      .field("distanceText", &GamePlayController::distanceText)
      .field("coinsText", &GamePlayController::coinsText)
      .field("playerObj", &GamePlayController::playerObj)
      .field("playerBikeScript", &GamePlayController::playerBikeScript)
      .field("NCC", &GamePlayController::NCC)
      .field("audioSourceArr", &GamePlayController::audioSourceArr)
      .field("distanceCounter", &GamePlayController::distanceCounter)
      .field("isTrafficSpeedSlow", &GamePlayController::isTrafficSpeedSlow)
      .field("lastRandom", &GamePlayController::lastRandom)
      .field("powerupInterval", &GamePlayController::powerupInterval)
      .field("sceneryInterval", &GamePlayController::sceneryInterval)
      .operation("generateTrafficBIKEs", &GamePlayController::generateTrafficBIKEs)
      .operation("generateCoins", &GamePlayController::generateCoins)
      .operation("generatePowerups", &GamePlayController::generatePowerups)
      .operation("generateSideTress", &GamePlayController::generateSideTress)
      .operation("generationCoins", &GamePlayController::generationCoins)
      .operation("TrafficFast", &GamePlayController::TrafficFast)
      .operation("TrafficSlow", &GamePlayController::TrafficSlow)
      .operation("OnGameStart", &GamePlayController::OnGameStart)
      .operation("OnGameStartOnSpeed", &GamePlayController::OnGameStartOnSpeed)
      .operation("gameEndMenuActive", &GamePlayController::gameEndMenuActive)
      .operation("RaceClick", &GamePlayController::RaceClick)
      .operation("BreakClick", &GamePlayController::BreakClick)
      .operation("NavigationSystem", &GamePlayController::NavigationSystem)
      .operation("NavigationSystemBackBtn", &GamePlayController::NavigationSystemBackBtn)
      .operation("StarterClick", &GamePlayController::StarterClick)
      .operation("GameStar", &GamePlayController::GameStar)
      .operation("showGlass", &GamePlayController::showGlass)
      .operation("hideGlass", &GamePlayController::hideGlass)
      .operation("UpdatenitrousCounter", &GamePlayController::UpdatenitrousCounter)
      .operation("ResumeClickStarter", &GamePlayController::ResumeClickStarter);
}

void GamePlayController::onEnable() {
  show(StartCounter, false);
  // These values are class-wide and outlive the component, so the last ride's values are cleared
  // here, before start and update run.
  distanceTravelled = 0;
  isGameEnded = false;
  coinControl::isONMagetPower = false;
  onEnd_ = {playerBIKEControl::gameEnded, [this] { onGameEnd(); }};
}

// Dropping the subscription keeps the event from calling into a disabled controller; onEnable
// makes a new one.
void GamePlayController::onDisable() { onEnd_.reset(); }

void GamePlayController::start() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  show(NavBackBtn, false);
  show(StartCounter, true);
  // Fetched here so that NCC can be given the bicycle further down, once that exists.
  if (navCam) NCC = navCam->getComponent<NavigationCameraControl>();
  show(StarterBtn, false);

  const int storedEnv = store.getInt(core::StoreKeys::SelectedEnvNum);
  int envIndex = storedEnv;
  // With three environments a stored 5, a stored -1 or an empty slot all fall back to 0. An empty
  // list skips the check, and the loop below then has nothing to switch.
  if (!ENVIORMENT.empty() && (envIndex < 0 || envIndex >= static_cast<int>(ENVIORMENT.size()) ||
                              !ENVIORMENT[static_cast<std::size_t>(envIndex)])) {
    // A stale number would leave the ride in an empty void; ride the first environment instead.
    engine::Log::error("There is no environment number {}; riding environment 0", storedEnv);
    envIndex = 0;
  }
  // Visits the whole list rather than just the chosen entry, so environments left active in the
  // scene are switched off.
  for (std::size_t i = 0; i < ENVIORMENT.size(); ++i) {
    if (!ENVIORMENT[i]) continue;
    const bool chosen = envIndex == static_cast<int>(i);
    ENVIORMENT[i]->setActive(chosen);
    if (chosen) engine::Log::info("ENV ON {}", ENVIORMENT[i]->name());
  }
  show(BrokenGlass, false);

  SoundHandler = nullptr;
  if (engine::Object* canvas = world().find("Canvas"))
    SoundHandler = canvas->getComponent<sound::GamePlaySoundController>();

  // "SoundOn" is inverted: 0 (or never written) means sound on. The volumes reach only the
  // sources there now; the mixer groups keep the ride's later sources (its players are made
  // after this start) as silent as these.
  sound::applyStoredSoundSwitch(engine());
  menus::applyStoredQualityLevel(engine());  // a level stored in an earlier run holds here too
  const float volume = store.getInt(core::StoreKeys::SoundOn) == 0 ? 1.0f : 0.0f;
  audioSourceArr.clear();
  for (engine::AudioSource* source : world().findObjectsOfType<engine::AudioSource>()) {
    source->volume = volume;
    audioSourceArr.emplace_back(source);
  }
  // The coin total is cleared here and not in onEnable, so enabling the component again later does
  // not lose coins already collected.
  collectedCoinsCounts = 0;

  if (!bikeCameraScript && bikeMainCamera)
    bikeCameraScript = bikeMainCamera->object().getComponent<BIKECamera>();

  const int chosenBike = store.getInt(core::StoreKeys::SelectedVehicleNum);
  engine::Log::info("selected Vehicle {}", chosenBike);
  int bikeIndex = chosenBike;
  if (bikeIndex < 0 || bikeIndex >= static_cast<int>(playerBIKEs.size()) ||
      !playerBIKEs[static_cast<std::size_t>(bikeIndex)]) {
    // The garage stores only valid numbers; a stale one rides the first bicycle rather than none.
    engine::Log::error("There is no bicycle number {}; riding bicycle 0", chosenBike);
    bikeIndex = 0;
  }
  // A second check is needed because the fallback to 0 may itself meet an empty list or an empty
  // first slot. In that case start ends here, and none of the camera, screen or timer setup below
  // takes place.
  if (playerBIKEs.empty() || !playerBIKEs[static_cast<std::size_t>(bikeIndex)]) {
    engine::Log::error("The ride has no bicycle to ride");
    return;
  }
  engine::Object& templ = *playerBIKEs[static_cast<std::size_t>(bikeIndex)];
  // The new bicycle takes its place and heading from the template, so the template's transform
  // decides where the ride starts.
  playerObj = world().instantiate(templ, templ.transform().position(), templ.transform().rotation());
  playerBikeScript = playerObj->getComponent<playerBIKEControl>();
  if (!playerBikeScript) engine::Log::error("The bicycle \"{}\" has no bicycle controller", templ.name());

  if (NCC) NCC->InitNav(playerObj.get());
  show(navCam, false);
  if (bikeCameraScript) bikeCameraScript->targetTrans = playerObj;
  show(GameOverController, false);
  // update goes no further than the speed read-out until this flag is set, so the ride runs from
  // here without waiting for StarterClick.
  if (playerBikeScript) playerBikeScript->isGameStart = true;
  show(gameUi, true);
  // Power-ups wait one full interval before the first placement, while scenery begins at once:
  // with both set to 15, power-ups come at 15 and 30 seconds, scenery at 0, 15 and 30.
  if (powerupInterval > 0.0f) invokeRepeating("generatePowerups", powerupInterval, powerupInterval);
  if (sceneryInterval > 0.0f) invokeRepeating("generateSideTress", 0.0f, sceneryInterval);
}

// Multiplies by 3.6 and keeps two decimals: 12.5 metres a second gives "45.00".
std::string speedReadOut(float metresPerSecond) {
  // Shown with its unit beside it, so it is a true speed a player knows: kilometres an hour.
  constexpr double kKilometresAnHourPerMetreASecond = 3.6;
  return engine::format::fixed(metresPerSecond * kKilometresAnHourPerMetreASecond, 2);
}

void GamePlayController::update() {
  playerBIKEControl* bike = playerBikeScript.get();
  // Written before the early return below, so the read-out shows a zero speed when there is no
  // bicycle.
  if (speedText) speedText->text = speedReadOut(bike ? bike->currentSpeed : 0.0f);
  if (!bike || !bike->isGameStart) return;
  if (coinsText) coinsText->text = engine::format::padded(collectedCoinsCounts, 3);

  // The flag remembers the rhythm in force, so the timers are set up again only when the speed
  // crosses the limit, not on every frame. At exactly 6 neither branch runs and the rhythm stays.
  // The flag starts out true, so nothing is scheduled from here until the speed first rises above
  // 6.
  if (bike->carSpeed > kRhythmSpeed && isTrafficSpeedSlow) {
    isTrafficSpeedSlow = false;
    TrafficFast();
    generationCoins();
  } else if (bike->carSpeed < kRhythmSpeed && !isTrafficSpeedSlow) {
    isTrafficSpeedSlow = true;
    TrafficSlow();
  }

  // Summed per frame, not per second: the distance read-out grows with the frame rate. Scaled
  // by the time scale so a paused ride (scale 0) adds nothing, and a normal one adds the speed.
  distanceCounter += bike->currentSpeed * time().timeScale;
  // The sum is divided by 1000 and rounded to the nearest whole number. At speed 20 and 60 frames
  // a second it grows by 1200 a second, so it reads 1 after one second (1.2) and 2 after two
  // (2.4).
  distanceTravelled = engine::mathf::roundToInt(distanceCounter / 1000.0f);
  if (distanceText) distanceText->text = std::to_string(distanceTravelled);
}

// Clears the previous rhythm by name, then runs three timers on the same method. Together they
// make 8 calls in the first five seconds: five from the 1-second timer, two from the 2.5-second
// one and one from the 3.5-second one. A call may place nothing, so the number of vehicles can be
// lower.
void GamePlayController::TrafficFast() {
  cancelInvoke("generateTrafficBIKEs");
  invokeRepeating("generateTrafficBIKEs", 1.0f, 1.0f);
  invokeRepeating("generateTrafficBIKEs", 2.5f, 2.5f);
  invokeRepeating("generateTrafficBIKEs", 3.5f, 3.5f);
}

// Two timers give the sparser rhythm: 2 calls in the first five seconds, at 3 and 5, against 8 in
// TrafficFast.
void GamePlayController::TrafficSlow() {
  cancelInvoke("generateTrafficBIKEs");
  invokeRepeating("generateTrafficBIKEs", 3.0f, 3.0f);
  invokeRepeating("generateTrafficBIKEs", 5.0f, 5.0f);
}

void GamePlayController::generationCoins() { invokeRepeating("generateCoins", 0.0f, 2.0f); }

void GamePlayController::OnGameStart() { OnGameStartOnSpeed(); }

// Uses the same method name as the two rhythms, so the first call of TrafficFast or TrafficSlow
// replaces this timer.
void GamePlayController::OnGameStartOnSpeed() { invokeRepeating("generateTrafficBIKEs", 3.0f, 3.0f); }

// The reference point for all placements ahead of the rider; without a bicycle they are measured
// from z = 0.
float GamePlayController::bicycleZ() const { return playerObj ? playerObj->transform().position().z : 0.0f; }

// The upper bound of range is exclusive, so a list of four gives 0, 1 or 2.
int GamePlayController::drawIndexSkippingLast(std::size_t count) {
  return random().range(0, static_cast<int>(count) - 1);
}

// Keeps the template's own rotation. The result is null for an empty slot, so a caller that goes
// on to use the object has to check it, as generateSideTress does.
engine::Object* GamePlayController::place(const engine::ObjectRef& templ, const engine::Vec3& position) {
  if (!templ) return nullptr;
  return world().instantiate(*templ, position, templ->transform().rotation());
}

void GamePlayController::generateTrafficBIKEs() {
  if (trafficCars.empty() || trafficPositions.empty()) return;
  const int count = static_cast<int>(trafficCars.size());
  // Draws from the whole vehicle list, last entry included, unlike the lanes below.
  int r = random().range(0, count);
  // Repeats are made rare, not redrawn until they differ: with five vehicles the last one comes up
  // twice running once in 25 calls, and that call places nothing. lastRandom changes only when a
  // vehicle has been chosen.
  if (r == lastRandom) {
    r = random().range(0, count);
    if (r == lastRandom) return;  // two draws of the same vehicle: none this time
  }
  lastRandom = r;
  const float lane =
      trafficPositions[static_cast<std::size_t>(drawIndexSkippingLast(trafficPositions.size()))];
  // The draw gives 18 or 19, so a vehicle appears 380 or 390 metres ahead.
  const float ahead = 200.0f + 10.0f * static_cast<float>(random().range(18, 20));
  place(trafficCars[static_cast<std::size_t>(r)], {lane, 0.0f, bicycleZ() + ahead});
}

void GamePlayController::generateCoins() {
  if (coinsParent.empty()) return;
  const auto& templ = coinsParent[static_cast<std::size_t>(drawIndexSkippingLast(coinsParent.size()))];
  // The sideways place is a whole number from -9 to 7, one metre up and 180 metres ahead, nearer
  // than the traffic.
  place(templ, {static_cast<float>(random().range(-9, 8)), 1.0f, bicycleZ() + 180.0f});
}

void GamePlayController::generatePowerups() {
  if (powerPickups.empty()) return;
  const auto& templ = powerPickups[static_cast<std::size_t>(drawIndexSkippingLast(powerPickups.size()))];
  const float x = static_cast<float>(random().range(-5, 5));
  // The draw runs from 1 to 9, which puts a power-up 410 to 490 metres ahead in steps of ten.
  const float ahead = 400.0f + 10.0f * static_cast<float>(random().range(1, 10));
  place(templ, {x, 5.0f, bicycleZ() + ahead});
}

void GamePlayController::generateSideTress() {
  if (sideTres.empty()) return;
  struct Spot {
    int xLo, xHi;
    float ahead;
  };
  // The first two spots lie to the left of the road and the last two to the right, each side with
  // a near and a far one. kThinningOrder refers to them by index, so the two tables have to change
  // together.
  constexpr Spot kSpots[] = {{-80, -60, 780.0f}, {-90, -60, 1230.0f}, {60, 80, 820.0f}, {60, 90, 1320.0f}};
  // Lower quality levels place fewer trees, the near ones on both sides first.
  constexpr int kThinningOrder[] = {0, 2, 1, 3};
  const auto* render = engine().system<engine::RenderSystem>();
  const float density = render ? render->quality().sceneryDensity : 1.0f;
  // Turns the density into a number of spots: 0.5 gives 2, which keeps spots 0 and 2, the near one
  // on each side. Without a render system the density is 1 and all four are filled.
  const long kept = std::lround(density * static_cast<float>(std::size(kSpots)));
  bool placed[std::size(kSpots)] = {};
  for (long i = 0; i < kept; ++i) placed[kThinningOrder[i]] = true;
  // Spots are filled in table order; the thinning order only decides which of them are marked.
  for (std::size_t i = 0; i < std::size(kSpots); ++i) {
    if (!placed[i]) continue;
    const Spot& s = kSpots[i];
    const auto& templ = sideTres[static_cast<std::size_t>(drawIndexSkippingLast(sideTres.size()))];
    const float x = static_cast<float>(random().range(s.xLo, s.xHi));
    // Turns the object about the vertical by 0 to 350 degrees in steps of ten, so copies of one
    // template do not all face the same way.
    if (engine::Object* o = place(templ, {x, 0.0f, bicycleZ() + s.ahead}))
      o->transform().rotate(engine::axis::up, 10.0f * static_cast<float>(random().range(0, 36)),
                            engine::Space::World);
  }
}

void GamePlayController::onGameEnd() {
  // Must come before the invoke below: without a name it clears every timer of this component and
  // would take the scheduled menu with it.
  cancelInvoke();
  invoke("gameEndMenuActive", 2.0f);
  setEnabled(false);  // freezes the read-outs; the scheduled call still runs
}

// Runs two seconds after the crash, called by name from the timer set in onGameEnd. It clears the
// broken glass and the ride's controls before the closing screen plays its animation.
void GamePlayController::gameEndMenuActive() {
  hideGlass();
  show(gameUi, false);
  show(GameOverController, true);
  playClip(gODetail, "GameOverAnim");
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  // The stored count goes up at each end of ride. Whether it is even decides only the log line,
  // not the request to the ad layer below.
  const int rides = store.addInt(core::StoreKeys::AdCounter, 1).value;
  if (rides % 2 == 0) engine::Log::info("Show ShowGameFaillScreenAdd {}", rides);
  if (UIControl::Static) UIControl::Static->gameOverStatus();
  // Asked at every end of ride; whether an ad shows is the ad layer's decision.
  ads::AdInitializer::ShowGameFaillScreenAdd();
}

// Called for both press and release, so the controller learns when the button is let go; the brake
// button below shares the same pair of clips.
void GamePlayController::RaceClick(bool pressed) {
  if (playerBikeScript) playerBikeScript->RaceController(pressed);
  playClip(Race, pressed ? "RaceBrakeAnimDown" : "RaceBrakeAnimUp");
}

void GamePlayController::BreakClick(bool pressed) {
  if (playerBikeScript) playerBikeScript->BreakController(pressed);
  playClip(Brake, pressed ? "RaceBrakeAnimDown" : "RaceBrakeAnimUp");
}

// Takes the bicycle's first child as its visible part, so the order of children in the bicycle
// templates matters. Hiding only that child leaves the bicycle object itself active while the
// navigation view is open.
engine::Object* GamePlayController::bikeView() const {
  if (!playerObj) return nullptr;
  engine::Transform* first = playerObj->transform().firstChild();
  return first ? &first->object() : nullptr;
}

// Opens the navigation view only when the toggle is on; a missing object or toggle counts as off.
// BlackOut is shown in either case, because it comes before that check.
void GamePlayController::NavigationSystem(engine::Object* toggleObject) {
  show(BlackOut, true);
  auto* toggle = toggleObject ? toggleObject->getComponent<engine::Toggle>() : nullptr;
  if (!toggle || !toggle->isOn()) return;
  show(DashBoard, false);
  if (engine::Object* view = bikeView()) view->setActive(false);
  show(navCam, true);
  show(NavBackBtn, true);
  show(cameraBtn, false);
  if (playerBikeScript) show(playerBikeScript->MirrorCam, false);
}

// Undoes each switch made by NavigationSystem, so an object added to one has to be added to the
// other. BlackOut is the exception: both directions show it. A missing toggle does not stop the
// way back.
void GamePlayController::NavigationSystemBackBtn(engine::Object* toggleObject) {
  show(BlackOut, true);
  if (auto* toggle = toggleObject ? toggleObject->getComponent<engine::Toggle>() : nullptr)
    toggle->setIsOn(false);
  show(DashBoard, true);
  if (engine::Object* view = bikeView()) view->setActive(true);
  show(navCam, false);
  show(NavBackBtn, false);
  show(cameraBtn, true);
  if (playerBikeScript) show(playerBikeScript->MirrorCam, true);
}

void GamePlayController::StarterClick() {
  show(StarterBtn, false);
  GameStar();
}

// Sets the same flag and shows the same screen as the end of start, so calling it in a running
// ride changes nothing there.
void GamePlayController::GameStar() {
  if (playerBikeScript) playerBikeScript->isGameStart = true;
  show(gameUi, true);
}

void GamePlayController::showGlass() { show(BrokenGlass, true); }
void GamePlayController::hideGlass() { show(BrokenGlass, false); }

// The step depends on calls, not on time: filling from 0 takes about 334 calls. The limit is
// tested before adding, so the last step can end slightly above it, as 99.9 becomes 100.2.
void GamePlayController::UpdatenitrousCounter() {
  if (NitrousIndicator::NitrousCount < 100.0f) NitrousIndicator::NitrousCount += 0.3f;
}

}  // namespace ride
