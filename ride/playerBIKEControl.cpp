/*
 * Drives the bicycle: each update shows the speed on the gauges, then either rides on through
 * LiveUpdate() and playerIMoveStep() or, once the state is Playerdead, plays the fall. Riding
 * turns throttle, brake and tilt into a velocity for the rigid body, which start() has to find
 * first. Trigger contacts feed nitrous, coins and magnets; a collision with traffic ends the ride
 * in crashInto(). Other objects follow along through the class-wide events, thisPosition and
 * isDoubleSpeed, which also scales the bicycle's own speed.
 */
#include "ride/playerBIKEControl.h"

#include <algorithm>
#include <cmath>

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/store/SettingsService.h"
#include "engine/tween/Tweener.h"
#include "ride/BIKECamera.h"
#include "ride/GamePlayController.h"
#include "ride/NitrousIndicator.h"
#include "ride/TagTests.h"
#include "ride/UIControl.h"
#include "ride/coinControl.h"
#include "sound/GamePlaySoundController.h"
#include "sound/SoundController.h"

namespace ride {
namespace {

void show(const engine::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

void refreshNitrous() {
  if (NitrousIndicator::Static) NitrousIndicator::Static->UpdateNitrousDisplay();
}

void playPickUp() {
  if (auto* sc = sound::SoundController::Static.get()) sc->swithAudioSources(sc->pickUpSound);
}

}  // namespace

void playerBIKEControl::reflect(engine::Reflector<playerBIKEControl>& r) {
  r.field("fonts", &playerBIKEControl::fonts)
      .field("isWheelxRot", &playerBIKEControl::isWheelxRot)
      .field("isWheelyRot", &playerBIKEControl::isWheelyRot)
      .field("isWheelzRot", &playerBIKEControl::isWheelzRot)
      .field("isPadalxRot", &playerBIKEControl::isPadalxRot)
      .field("isPadalyRot", &playerBIKEControl::isPadalyRot)
      .field("isPadalzRot", &playerBIKEControl::isPadalzRot)
      .field("magnetPowerTime", &playerBIKEControl::magnetPowerTime)
      .field("brakeSpeed", &playerBIKEControl::brakeSpeed)
      .field("isbikefalldown", &playerBIKEControl::isbikefalldown)
      .field("isUsingNitrous", &playerBIKEControl::isUsingNitrous)
      .field("rotateDir", &playerBIKEControl::rotateDir)
      .field("mGamePlayController", &playerBIKEControl::mGamePlayController)
      .field("mBikeCamra", &playerBIKEControl::mBikeCamra)
      .field("bikeCameraScript", &playerBIKEControl::bikeCameraScript)
      .field("carSpeed", &playerBIKEControl::carSpeed)
      .field("currentSpeed", &playerBIKEControl::currentSpeed)
      .field("isAccelerationApply", &playerBIKEControl::isAccelerationApply)
      .field("isBreakApply", &playerBIKEControl::isBreakApply)
      .field("isGameStart", &playerBIKEControl::isGameStart)
      .field("currentState", &playerBIKEControl::currentState)
      .field("turnSpeed", &playerBIKEControl::turnSpeed)
      .field("accelerationSpeed", &playerBIKEControl::accelerationSpeed)
      .field("deaccelerationSpeed", &playerBIKEControl::deaccelerationSpeed)
      .field("tilt", &playerBIKEControl::tilt)
      .field("wheelSpeed", &playerBIKEControl::wheelSpeed)
      .field("padalSpeed", &playerBIKEControl::padalSpeed)
      .field("dashBoradSpeed", &playerBIKEControl::dashBoradSpeed)
      .field("speedGadge", &playerBIKEControl::speedGadge)
      .field("rpmGadge", &playerBIKEControl::rpmGadge)
      .field("breakLights", &playerBIKEControl::breakLights)
      .field("dashBoardSiren", &playerBIKEControl::dashBoardSiren)
      .field("headLights", &playerBIKEControl::headLights)
      .field("leftIndicator", &playerBIKEControl::leftIndicator)
      .field("rightIndicator", &playerBIKEControl::rightIndicator)
      .field("navCam", &playerBIKEControl::navCam)
      .field("MirrorCam", &playerBIKEControl::MirrorCam)
      .field("backAnchor", &playerBIKEControl::backAnchor)
      .field("Steering", &playerBIKEControl::Steering)
      .field("wheelObjs", &playerBIKEControl::wheelObjs)
      .field("Padal", &playerBIKEControl::Padal)
      .field("particleParent", &playerBIKEControl::particleParent)
      .operation("RaceController", &playerBIKEControl::RaceController)
      .operation("BreakController", &playerBIKEControl::BreakController)
      .operation("headLightsON", &playerBIKEControl::headLightsON)
      .operation("headLightOFF", &playerBIKEControl::headLightOFF)
      .operation("startLeftIndicator", &playerBIKEControl::startLeftIndicator)
      .operation("startRightIndicator", &playerBIKEControl::startRightIndicator)
      .operation("dashboradSirenON", &playerBIKEControl::dashboradSirenON)
      .operation("dashboradSirenOFF", &playerBIKEControl::dashboradSirenOFF)
      .operation("RaceJerk", &playerBIKEControl::RaceJerk)
      .operation("BreakJerk", &playerBIKEControl::BreakJerk)
      .operation("LiveUpdate", &playerBIKEControl::LiveUpdate)
      .operation("showNitrousParticle", &playerBIKEControl::showNitrousParticle)
      .operation("hideNitrousParticle", &playerBIKEControl::hideNitrousParticle)
      .operation("playerIMoveStep", &playerBIKEControl::playerIMoveStep)
      .operation("bringBikeToGround", &playerBIKEControl::bringBikeToGround)
      .operation("EndMagnetPower", &playerBIKEControl::EndMagnetPower)
      .operation("switchoffmagnet", &playerBIKEControl::switchoffmagnet);
}

// Filled in start(), so it is null before that and for an object without a rigid body; each caller
// tests it.
engine::RigidBody* playerBIKEControl::body() const { return playerRB_.get(); }

void playerBIKEControl::awake() {
  show(dashBoardSiren, false);
  show(headLights, false);
  show(leftIndicator, false);
  show(rightIndicator, false);
}

void playerBIKEControl::onEnable() {
  rotateDir = random().range(-4, 4) > 0 ? 1.0f : -1.0f;
  particleParent = nullptr;
  object().visit(true, [this](engine::Object& o) {
    if (nameContains(o, "Effect")) particleParent = o;  // the last one found wins
    return true;
  });
  // Class-wide, so a nitrous multiplier left from an earlier ride would otherwise speed up this
  // one.
  isDoubleSpeed = 1.0f;
  bikeCameraScript = nullptr;
  if (engine::Object* cam = world().findWithTag("MainCamera")) {
    bikeCameraScript = cam->getComponent<BIKECamera>();
    if (bikeCameraScript) bikeCameraScript->targetTrans = object();
  }
}

void playerBIKEControl::start() {
  mGamePlayController = world().findObjectOfType<GamePlayController>();
  mBikeCamra = world().findObjectOfType<BIKECamera>();
  playerRB_ = object().getComponent<engine::RigidBody>();
  show(breakLights, false);
  show(navCam, true);
}

void playerBIKEControl::update() {
  if (body()) currentSpeed = body()->velocity().z;
  // One degree for each unit of forward speed: 40 turns both needles to -40. The speed is the
  // body's z velocity, not carSpeed, so the effects of nitrous and turnSpeed are included.
  const engine::Quat needle = engine::quatFromEuler(0.0f, 0.0f, -currentSpeed);
  if (speedGadge) speedGadge->transform().setLocalRotation(needle);
  if (rpmGadge) rpmGadge->transform().setLocalRotation(needle);
  if (dashBoradSpeed) {
    dashBoradSpeed->text = std::to_string(static_cast<int>(std::floor(currentSpeed * 1.5f)));
    const int fontIndex = engine::SettingsService::of(engine()).getInt(core::StoreKeys::IsEnglishLanguage);
    if (fontIndex >= 0 && fontIndex < static_cast<int>(fonts.size()) &&
        fonts[static_cast<std::size_t>(fontIndex)])
      dashBoradSpeed->font = fonts[static_cast<std::size_t>(fontIndex)];
  }
  if (navCam) navCam->setActive(mBikeCamra && mBikeCamra->isInnerCamera);

  // Returning here keeps LiveUpdate() from running: with the multiplier back at 1 after a crash it
  // would clear isUsingNitrous, which fallStep() reads to choose the kind of fall.
  if (currentState == playerstates::Playerdead) {
    fallStep();
    return;
  }
  // LiveUpdate() goes first: at normal speed it sets the needle state to 0, and a brake applied in
  // playerIMoveStep() then sets it to 1 for the same frame.
  LiveUpdate();
  playerIMoveStep();
}

void playerBIKEControl::LiveUpdate() {
  if (isDoubleSpeed == 1.0f) {
    hideNitrousParticle();
    if (UIControl::Static) UIControl::Static->neddleIndex = 0;
  } else {
    showNitrousParticle();
  }
}

void playerBIKEControl::showNitrousParticle() {
  if (UIControl::Static) show(UIControl::Static->NitrousParticle, true);
  isUsingNitrous = true;
}

void playerBIKEControl::hideNitrousParticle() {
  show(particleParent, false);
  isUsingNitrous = false;
  if (UIControl::Static) show(UIControl::Static->NitrousParticle, false);
}

void playerBIKEControl::playerIMoveStep() {
  const float dt = time().deltaTime;
  // Published before this step moves the body; flying coins steer towards it.
  thisPosition = transform().position();

  // Throttle, with a lower top speed in the handlebar view.
  if (isAccelerationApply) {
    carSpeed += dt * accelerationSpeed;
    const float top = (mBikeCamra && mBikeCamra->isInnerCamera) ? kTopSpeedHandlebarView : kTopSpeed;
    if (carSpeed >= top) carSpeed = top;
  } else {
    // Added, not subtracted, so deaccelerationSpeed must be negative for the bicycle to slow.
    // Until isGameStart the speed is held at 0; afterwards coasting stops at kCruiseFloor, which
    // also lifts a slower bicycle up to it at once.
    carSpeed += dt * deaccelerationSpeed;
    if (!isGameStart)
      carSpeed = 0.0f;
    else if (carSpeed <= kCruiseFloor)
      carSpeed = kCruiseFloor;
  }

  // Brake: no floor of its own this frame; the cruise floor lifts it on the next coasting frame.
  if (isBreakApply) {
    show(breakLights, true);
    carSpeed += dt * deaccelerationSpeed * kBrakeFactor;
    if (UIControl::Static) UIControl::Static->neddleIndex = 1;
  } else {
    show(breakLights, false);
    // A divisor of the forward velocity below, so it must not be 0; 1 leaves the speed as it is.
    brakeSpeed = 1.0f;
  }

  // Tilt: a strong lean eases further towards full lock, for this frame only.
  float a = input().acceleration().x;
  // With a at 0.8 and a frame of 0.06 s the result is 0.8 + 0.2 * 0.06 / 6 = 0.802. Readings from
  // -0.5 to 0.5 pass unchanged.
  if (a < -0.5f)
    a = a + (-1.0f - a) * dt / 6.0f;
  else if (a > 0.5f)
    a = a + (1.0f - a) * dt / 6.0f;

  for (const engine::ObjectRef& wheel : wheelObjs) {
    if (!wheel) continue;
    // A positive wheelSpeed spins the wheel about its forward axis and skips the rest. The
    // configured axes and the pedals come into use only at zero or below, where a negative value
    // turns the wheel the other way.
    if (wheelSpeed > 0.0f) {
      wheel->transform().rotate(engine::axis::forward, -wheelSpeed * dt, engine::Space::Self);
      continue;
    }
    const engine::Vec3 wheelAxis = isWheelxRot   ? engine::axis::right
                                   : isWheelyRot ? engine::axis::up
                                                 : engine::axis::forward;
    wheel->transform().rotate(wheelAxis, -wheelSpeed * dt, engine::Space::Self);
    if (Padal) {
      const engine::Vec3 crankAxis = isPadalxRot   ? engine::axis::right
                                     : isPadalyRot ? engine::axis::up
                                                   : engine::axis::forward;
      Padal->transform().rotate(crankAxis, padalSpeed * dt, engine::Space::Self);
    }
  }

  engine::RigidBody* rb = body();
  if (!rb) return;
  // Full tilt gives 4 sideways, and the forward part is carSpeed times the nitrous multiplier over
  // brakeSpeed. turnSpeed then scales both parts, so a turnSpeed of 0.5 halves the forward speed
  // too.
  const engine::Vec3 v{4.0f * a, 0.0f, carSpeed * isDoubleSpeed / brakeSpeed};
  if (isGameStart) rb->setVelocity(v * turnSpeed);
  const engine::Vec3 p = rb->position();
  // Holds the bicycle between limits.x and limits.y sideways and pins its height to 0; z stays as
  // the body has it.
  rb->setPosition({std::clamp(p.x, limits.x, limits.y), 0.0f, p.z});
  // Yaw follows the sideways speed: 4 with a tilt of 2 gives 2 degrees.
  rb->setRotation(engine::quatFromEuler(0.0f, rb->velocity().x * tilt * 0.25f, 0.0f));

  if (Steering) {
    engine::Transform& bar = Steering->transform();
    const engine::Vec3 e = bar.localEulerAngles();
    const float lo = Steeringlimits.x, hi = Steeringlimits.y;
    // The fraction (1 - 2a) / 2.5 places the bar between the two limits: 0.4 with no tilt, 0 at a
    // = 0.5 and 1 at a = -0.75. The x and z angles are carried over from the current pose.
    const engine::Quat target = engine::quatFromEuler(e.x, -(lo + (1.0f - 2.0f * a) / 2.5f * (hi - lo)), e.z);
    bar.setLocalRotation(engine::mathf::slerp(bar.localRotation(), target, 0.03f));
  }
}

void playerBIKEControl::BreakController(bool isBreak) {
  isBreakApply = isBreak;
  engine::Log::info("break apply");
}

void playerBIKEControl::headLightsON() { show(headLights, true); }
void playerBIKEControl::headLightOFF() { show(headLights, false); }
void playerBIKEControl::startLeftIndicator(bool isOn) { show(leftIndicator, isOn); }
void playerBIKEControl::startRightIndicator(bool isOn) { show(rightIndicator, isOn); }

void playerBIKEControl::onTriggerEnter(engine::Collider& c) {
  if (currentState == playerstates::Playerdead) return;
  // Every volume the bicycle rides into feeds the nitrous, whatever else it is.
  NitrousIndicator::NitrousCount += kNitrousPerTrigger;
  refreshNitrous();

  engine::Object& thing = c.object();
  if (tagContains(thing, "coin")) {
    // The tagged collider may sit on a child of the coin, so the script is looked for on the
    // object first, then on its parents.
    coinControl* coin = thing.getComponent<coinControl>();
    if (!coin) coin = thing.getComponentInParent<coinControl>();
    if (coin) coin->moveToPlayer = true;
    // Takes away the collider and leaves the object, so the coin isn't counted twice while it
    // flies; coinControl destroys the object on arrival.
    world().destroy(c);
    GamePlayController::collectedCoinsCounts += 1;
  } else if (nameContains(thing, "Magnet")) {
    world().destroy(thing);
    switchOnMagnetPower.raise();
    const int upgrades = engine::SettingsService::of(engine()).getInt(core::StoreKeys::MagnetCount);
    // One more unit of time for each stored upgrade: a magnetPowerTime of 10 with 3 upgrades ends
    // after 13. The method is called by name, so the string must follow a rename.
    invoke("EndMagnetPower", magnetPowerTime + static_cast<float>(upgrades));
    playPickUp();
  } else if (nameContains(thing, "InstantNitrous")) {
    world().destroy(thing);
    NitrousIndicator::NitrousCount += kNitrousPerTrigger;
    refreshNitrous();
    playPickUp();
  }
}

void playerBIKEControl::EndMagnetPower() { switchOFFMagnetPower.raise(); }

void playerBIKEControl::onCollisionEnter(const engine::Collision& contact) {
  // After the first crash further hits are ignored, so the ride ends once.
  if (currentState == playerstates::Playerdead) return;
  engine::Object& other = contact.object();
  if (tagContains(other, "trafficCar")) crashInto(other);
}

void playerBIKEControl::crashInto(engine::Object& vehicle) {
  wheelSpeed = 0.0f;
  carSpeed = 0.0f;
  turnSpeed = 0.0f;
  if (body()) body()->setVelocity(engine::Vec3(0.0f));
  isDoubleSpeed = 1.0f;

  // Set before gameEnded is raised, so a listener that looks at the flag already sees the ride as
  // over.
  GamePlayController::isGameEnded = true;
  if (auto* sound = GamePlayController::SoundHandler.get(); sound && sound->hitSource)
    sound->hitSource->play();
  gameEnded.raise();

  auto* tweener = engine().system<engine::Tweener>();
  if (engine::Camera* cam = engine::Camera::main(world()); cam && tweener)
    tweener->shakePosition(cam->object(), engine::Vec3(1.0f), {.duration = 0.6f});
  // Freezing holds the body still while the fall turns and moves backAnchor instead.
  if (body()) body()->setConstraints(engine::kFreezeAll);
  vehicle.sendMessage("StopCar");
  const float d = static_cast<float>(random().range(-1, 2));
  if (tweener) tweener->rotateTo(vehicle, {0.0f, 25.0f * d, 0.0f}, {.duration = 1.0f});
  currentState = playerstates::Playerdead;
  if (auto* own = object().getComponentInChildren<engine::Collider>(true)) own->setEnabled(false);
}

// isbikefalldown is a latch: when it is true one fall step runs and clears it, so the calls from
// update() don't restart the tweens every frame. A crash under nitrous takes two steps: the 180
// degree flip, then after 0.3 s bringBikeToGround() sets the latch again with isUsingNitrous
// false, and the next update plays the plain fall.
void playerBIKEControl::fallStep() {
  if (!isbikefalldown) return;
  if (mGamePlayController) mGamePlayController->showGlass();
  auto* tweener = engine().system<engine::Tweener>();
  if (backAnchor && tweener) {
    if (isUsingNitrous) {
      tweener->rotateTo(*backAnchor, {180.0f * rotateDir, 0.0f, 0.0f}, {.duration = 1.0f});
      invoke("bringBikeToGround", 0.3f);
    } else {
      tweener->rotateTo(*backAnchor, {0.0f, 50.0f * rotateDir, 70.0f * rotateDir}, {.duration = 1.0f});
    }
  }
  isbikefalldown = false;
}

void playerBIKEControl::bringBikeToGround() {
  if (backAnchor) {
    if (auto* tweener = engine().system<engine::Tweener>())
      tweener->moveTo(*backAnchor, transform().position() + engine::Vec3(0.0f, 90.0f * rotateDir, 60.0f),
                      {.duration = 1.5f});
  }
  // Lets fallStep() run once more. isUsingNitrous has to go false along with it, or the flip would
  // start again and schedule this method without end.
  isbikefalldown = true;
  isUsingNitrous = false;
}

}  // namespace ride
