/*
 * Runs the ride's dashboard: the dials follow the bike's speed every frame, and the buttons flip
 * flags and bring pictures, lamps, sounds and the bike's own lights into line with them. start
 * puts the pictures in the off state without touching the flags. The left, right and parking
 * operations share four lamps and one indicator sound, so each must leave the others' flags right.
 * The air conditioning drives two repeating timers that raise and lower the window fog through one
 * counter, opacityCount. The bike and the sound controller are fetched on each use and may be
 * absent.
 */
#include "cockpit/DashBoardController.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Euler.h"
#include "engine/math/NumberFormat.h"
#include "engine/ui/Image.h"
#include "ride/GamePlayController.h"
#include "ride/playerBIKEControl.h"
#include "sound/GamePlaySoundController.h"

namespace cockpit {
namespace {

// An unassigned part is skipped, so the callers need no checks of their own.
void show(const engine::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

void showChild(const engine::ObjectRef& o, std::size_t index, bool on) {
  if (!o) return;
  if (engine::Transform* child = o->transform().child(index)) child->object().setActive(on);
}

void play(const engine::Ref<engine::AudioSource>& s) {
  if (s) s->play();
}

void stop(const engine::Ref<engine::AudioSource>& s) {
  if (s) s->stop();
}

// A missing source counts as silent; the play that follows skips it too.
bool playing(const engine::Ref<engine::AudioSource>& s) { return s && s->isPlaying(); }

engine::Image* imageOf(const engine::ObjectRef& o) { return o ? o->getComponent<engine::Image>() : nullptr; }

}  // namespace

void DashBoardController::reflect(engine::Reflector<DashBoardController>& r) {
  r.field("gPHandler", &DashBoardController::gPHandler)
      .field("Wiper1", &DashBoardController::Wiper1)
      .field("Wiper2", &DashBoardController::Wiper2)
      .field("ACNet", &DashBoardController::ACNet)
      .field("ACBtn1", &DashBoardController::ACBtn1)
      .field("ACBtn2", &DashBoardController::ACBtn2)
      .field("ParkingBtnImg1", &DashBoardController::ParkingBtnImg1)
      .field("ParkingBtnImg2", &DashBoardController::ParkingBtnImg2)
      .field("MusicBtnImage1", &DashBoardController::MusicBtnImage1)
      .field("MusicBtnImage2", &DashBoardController::MusicBtnImage2)
      .field("FogWindow", &DashBoardController::FogWindow)
      .field("LeftIndicator", &DashBoardController::LeftIndicator)
      .field("RightIndicator", &DashBoardController::RightIndicator)
      .field("LeftIndicatorLight", &DashBoardController::LeftIndicatorLight)
      .field("RightIndicatorLight", &DashBoardController::RightIndicatorLight)
      .field("LeftIndicatorBtn", &DashBoardController::LeftIndicatorBtn)
      .field("RightIndicatorBtn", &DashBoardController::RightIndicatorBtn)
      .field("HeadLBtn", &DashBoardController::HeadLBtn)
      .field("InnerLight", &DashBoardController::InnerLight)
      .field("rpm", &DashBoardController::rpm)
      .field("rpm2", &DashBoardController::rpm2)
      .field("speedText", &DashBoardController::speedText)
      .field("isAcOn", &DashBoardController::isAcOn)
      .field("opacityCount", &DashBoardController::opacityCount)
      .field("isWiperEnable", &DashBoardController::isWiperEnable)
      .field("isMusicOn", &DashBoardController::isMusicOn)
      .field("isLInd", &DashBoardController::isLInd)
      .field("isRInd", &DashBoardController::isRInd)
      .field("isParkingLightsOn", &DashBoardController::isParkingLightsOn)
      .field("isHeadLight", &DashBoardController::isHeadLight)
      .operation("ACBtn", &DashBoardController::ACBtn)
      .operation("AppearingWindow", &DashBoardController::AppearingWindow)
      .operation("DisappearingWindow", &DashBoardController::DisappearingWindow)
      .operation("WiperBtn", &DashBoardController::WiperBtn)
      .operation("WiperBtnPress", &DashBoardController::WiperBtnPress)
      .operation("WiperBtnUnPress", &DashBoardController::WiperBtnUnPress)
      .operation("MusicController", &DashBoardController::MusicController)
      .operation("LeftIndicatorFun", &DashBoardController::LeftIndicatorFun)
      .operation("RightIndicatorFun", &DashBoardController::RightIndicatorFun)
      .operation("ParkingLights", &DashBoardController::ParkingLights)
      .operation("HeadLightsFun", &DashBoardController::HeadLightsFun);
}

sound::GamePlaySoundController* DashBoardController::sounds() {
  return ride::GamePlayController::SoundHandler.get();
}

// Looked up on every call, so a bike that is set or replaced later is picked up; callers must
// allow for null.
ride::playerBIKEControl* DashBoardController::bike() const {
  return gPHandler ? gPHandler->playerBikeScript.get() : nullptr;
}

void DashBoardController::start() {
  // Of each pair of pictures, 1 is the off state and 2 the on state.
  for (const engine::ObjectRef* off : {&ACBtn1, &ParkingBtnImg1, &MusicBtnImage1}) show(*off, true);
  for (const engine::ObjectRef* on : {&ACBtn2, &ParkingBtnImg2, &MusicBtnImage2}) show(*on, false);
  // The head-light button keeps its pictures as children instead: 0 for off, 1 for on.
  showChild(HeadLBtn, 0, true);
  showChild(HeadLBtn, 1, false);
  for (const engine::ObjectRef* lamp :
       {&LeftIndicator, &RightIndicator, &LeftIndicatorLight, &RightIndicatorLight})
    show(*lamp, false);
  show(ACNet, false);
  show(FogWindow, false);
  // raiseFog only adds to the alpha, so it has to start from zero.
  if (engine::Image* fog = imageOf(FogWindow)) fog->color.a = 0.0f;
}

void DashBoardController::update() {
  const ride::playerBIKEControl* b = bike();
  if (!b) return;
  const float speed = b->currentSpeed;
  // One degree per unit of speed: 60 turns the needle to -60 about z.
  if (rpm) rpm->transform().setLocalRotation(engine::quatFromEuler(0.0f, 0.0f, -speed));
  if (speedText) speedText->text = engine::format::minDigits(speed, 2);
  // The second needle copies the first, so without rpm neither moves.
  if (rpm && rpm2) rpm2->transform().setLocalRotation(rpm->transform().localRotation());
}

void DashBoardController::ACBtn() {
  engine::Log::info("AC");
  // Both pictures go off first, and the branch then shows the right one.
  show(ACBtn1, false);
  show(ACBtn2, false);
  sound::GamePlaySoundController* s = sounds();
  if (isAcOn) {
    if (s) stop(s->acSource);
    show(ACBtn1, true);
    isAcOn = false;
    show(ACNet, false);
    // The fog clears from wherever it had got to.
    cancelInvoke("AppearingWindow");
    if (!isInvoking("DisappearingWindow"))
      invokeRepeating("DisappearingWindow", kDisappearPeriod, kDisappearPeriod);
  } else {
    if (s) play(s->acSource);
    show(ACBtn2, true);
    isAcOn = true;
    show(ACNet, true);
    cancelInvoke("DisappearingWindow");
    // The check before starting keeps a second timer from doubling the pace.
    if (!isInvoking("AppearingWindow")) {
      show(FogWindow, true);
      invokeRepeating("AppearingWindow", kAppearPeriod, kAppearPeriod);
    }
  }
}

void DashBoardController::raiseFog(float alphaChange) {
  if (engine::Image* fog = imageOf(FogWindow)) fog->color.a += alphaChange;
}

// Each step adds more fog than the one before: the counter itself is the step's size.
void DashBoardController::AppearingWindow() {
  // With a step of 1 and a ceiling of 4, for example, the calls add 1, 2 and 3 out of 255, 6/255
  // in all; the fourth reaches 4, adds nothing and ends the timer. The count stays at the ceiling,
  // ready for the way down.
  opacityCount += kFogStep;
  if (!(opacityCount >= 0.0f && opacityCount < kFogCeiling)) {
    cancelInvoke("AppearingWindow");
    return;
  }
  engine::Log::info("opacityCount {}", opacityCount);
  raiseFog(opacityCount / 255.0f);
}

void DashBoardController::DisappearingWindow() {
  // The count drops before it is used, so from a ceiling of 4 with a step of 1 the calls take off
  // 3, 2 and 1, just what was added. At 0 the timer ends and the window is hidden.
  opacityCount -= kFogStep;
  if (opacityCount > 0.0f) {
    engine::Log::info("opacityCount {}", opacityCount);
    raiseFog(-opacityCount / 255.0f);
    return;
  }
  cancelInvoke("DisappearingWindow");
  show(FogWindow, false);
}

void DashBoardController::WiperBtn() {
  // Only this toggle changes the flag; WiperBtnPress and WiperBtnUnPress, when called by name, act
  // on the wipers and leave it as it is.
  isWiperEnable = !isWiperEnable;
  if (isWiperEnable)
    WiperBtnPress();
  else
    WiperBtnUnPress();
}

void DashBoardController::setWiperWrap(bool loop) {
  for (const engine::ObjectRef* wiper : {&Wiper1, &Wiper2})
    if (auto* anim = *wiper ? (*wiper)->getComponent<engine::Animation>() : nullptr)
      anim->setWrapMode(kWiperClip, loop ? engine::WrapMode::Loop : engine::WrapMode::Once);
}

void DashBoardController::WiperBtnPress() {
  // An earlier stop leaves the clip on Once, so looping has to be set again for each press.
  setWiperWrap(true);
  for (const engine::ObjectRef* wiper : {&Wiper1, &Wiper2})
    if (auto* anim = *wiper ? (*wiper)->getComponent<engine::Animation>() : nullptr) anim->play(kWiperClip);
  if (sound::GamePlaySoundController* s = sounds()) play(s->wiperSource);
}

// Each blade finishes the sweep it is in and rests.
void DashBoardController::WiperBtnUnPress() {
  setWiperWrap(false);
  // The sound stops at once, while the blades may still be moving.
  if (sound::GamePlaySoundController* s = sounds()) stop(s->wiperSource);
}

void DashBoardController::MusicController() {
  show(MusicBtnImage1, false);
  show(MusicBtnImage2, false);
  sound::GamePlaySoundController* s = sounds();
  if (isMusicOn) {
    isMusicOn = false;
    if (s) stop(s->BgSource);
    // Full volume comes back as a fixed 1.0, not as the level before ducking.
    if (s && s->TrafficSource) s->TrafficSource->volume = 1.0f;
    engine::Log::info("nationalsoundOff");
    show(MusicBtnImage1, true);
  } else {
    isMusicOn = true;
    if (s) play(s->BgSource);
    // The traffic noise ducks under the music.
    if (s && s->TrafficSource) s->TrafficSource->volume = kDuckedTraffic;
    engine::Log::info("nationalsoundOn");
    show(MusicBtnImage2, true);
  }
}

void DashBoardController::LeftIndicatorFun() {
  sound::GamePlaySoundController* s = sounds();
  ride::playerBIKEControl* b = bike();
  if (isLInd) {
    isLInd = false;
    // Both sides share one sound, so it stops only when the other side is off too.
    if (!isRInd && s) stop(s->indicatorSource);
    show(LeftIndicator, false);
    show(LeftIndicatorLight, false);
    if (b) b->startLeftIndicator(false);
    return;
  }
  // Already running when switching over from the other side, so it is not restarted.
  if (s && !playing(s->indicatorSource)) play(s->indicatorSource);
  isLInd = true;
  show(LeftIndicator, true);
  show(LeftIndicatorLight, true);
  if (b) {
    b->startRightIndicator(false);
    b->startLeftIndicator(true);
  }
  // One indicator at a time: this one switches the other off.
  show(RightIndicator, false);
  show(RightIndicatorLight, false);
  isRInd = false;
}

void DashBoardController::RightIndicatorFun() {
  sound::GamePlaySoundController* s = sounds();
  ride::playerBIKEControl* b = bike();
  // Mirrors LeftIndicatorFun, so a change to one belongs in the other. With the left on, a press
  // lights the right and clears isLInd; a second press finds isLInd false and stops the sound.
  if (isRInd) {
    isRInd = false;
    if (!isLInd && s) stop(s->indicatorSource);
    show(RightIndicator, false);
    show(RightIndicatorLight, false);
    if (b) b->startRightIndicator(false);
    return;
  }
  if (s && !playing(s->indicatorSource)) play(s->indicatorSource);
  isRInd = true;
  show(RightIndicator, true);
  show(RightIndicatorLight, true);
  if (b) {
    b->startLeftIndicator(false);
    b->startRightIndicator(true);
  }
  show(LeftIndicator, false);
  show(LeftIndicatorLight, false);
  isLInd = false;
}

void DashBoardController::setIndicatorSwitches(bool interactable) {
  if (LeftIndicatorBtn) LeftIndicatorBtn->interactable = interactable;
  if (RightIndicatorBtn) RightIndicatorBtn->interactable = interactable;
}

void DashBoardController::ParkingLights() {
  sound::GamePlaySoundController* s = sounds();
  ride::playerBIKEControl* b = bike();
  // Starts the sound on the way in; on the way out it is normally running already, and the last
  // line stops it.
  if (s && !playing(s->indicatorSource)) play(s->indicatorSource);
  // Both directions begin from all lamps dark and the switches free; only turning on lights the
  // lamps and locks the switches again.
  for (const engine::ObjectRef* lamp :
       {&LeftIndicator, &RightIndicator, &LeftIndicatorLight, &RightIndicatorLight})
    show(*lamp, false);
  if (b) {
    b->startRightIndicator(false);
    b->startLeftIndicator(false);
  }
  setIndicatorSwitches(true);
  show(ParkingBtnImg1, false);
  show(ParkingBtnImg2, false);

  if (!isParkingLightsOn) {
    show(ParkingBtnImg2, true);
    isParkingLightsOn = true;
    // Cleared so that switching off later finds no single indicator on and stops the sound.
    isLInd = isRInd = false;
    // Both sides blink together; the single indicators wait until the hazards are off.
    setIndicatorSwitches(false);
    if (b) {
      b->startRightIndicator(true);
      b->startLeftIndicator(true);
    }
    for (const engine::ObjectRef* lamp :
         {&LeftIndicator, &RightIndicator, &LeftIndicatorLight, &RightIndicatorLight})
      show(*lamp, true);
    return;
  }
  isParkingLightsOn = false;
  show(ParkingBtnImg1, true);
  if (!isLInd && !isRInd && s) stop(s->indicatorSource);
}

// The head-light switch also runs the siren, for as long as the lights are on.
void DashBoardController::HeadLightsFun() {
  sound::GamePlaySoundController* s = sounds();
  ride::playerBIKEControl* b = bike();
  if (isHeadLight) {
    isHeadLight = false;
    show(InnerLight, false);
    showChild(HeadLBtn, 0, true);
    showChild(HeadLBtn, 1, false);
    if (b) b->headLightOFF();
    if (s) stop(s->HornSource);
    return;
  }
  isHeadLight = true;
  show(InnerLight, true);
  showChild(HeadLBtn, 0, false);
  showChild(HeadLBtn, 1, true);
  if (b) b->headLightsON();
  // Looping keeps it sounding until the off branch stops it; a plain play would end after one
  // pass.
  if (s && s->HornSource) {
    s->HornSource->play();
    s->HornSource->loop = true;
  }
}

}  // namespace cockpit
