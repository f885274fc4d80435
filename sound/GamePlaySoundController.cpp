/*
 * Builds eight audio sources on one object through a single helper that fixes their common
 * settings. Only the traffic loop is played here; the other sources are left stopped, with their
 * clips loaded, for code that reaches them through the public fields.
 */
#include "sound/GamePlaySoundController.h"

#include "engine/core/Object.h"
#include "sound/SoundSwitch.h"

namespace sound {

void GamePlaySoundController::reflect(engine::Reflector<GamePlaySoundController>& r) {
  r.field("TrafficSourceClip", &GamePlaySoundController::TrafficSourceClip)
      .field("BgSourceClip", &GamePlaySoundController::BgSourceClip)
      .field("hitSourceClip", &GamePlaySoundController::hitSourceClip)
      .field("CrossSourceClip", &GamePlaySoundController::CrossSourceClip)
      .field("HornClip", &GamePlaySoundController::HornClip)
      .field("acClip", &GamePlaySoundController::acClip)
      .field("indicatorClip", &GamePlaySoundController::indicatorClip)
      .field("wiperClip", &GamePlaySoundController::wiperClip)
      .field("TrafficSource", &GamePlaySoundController::TrafficSource)
      .field("BgSource", &GamePlaySoundController::BgSource)
      .field("hitSource", &GamePlaySoundController::hitSource)
      .field("CrossSource", &GamePlaySoundController::CrossSource)
      .field("HornSource", &GamePlaySoundController::HornSource)
      .field("acSource", &GamePlaySoundController::acSource)
      .field("indicatorSource", &GamePlaySoundController::indicatorSource)
      .field("wiperSource", &GamePlaySoundController::wiperSource)
      .operation("InitSounds", &GamePlaySoundController::InitSounds);
}

void GamePlaySoundController::start() { InitSounds(); }

// Each call adds another source to the object, so running InitSounds twice would leave a second
// set behind the fields.
engine::AudioSource* GamePlaySoundController::addSource(const engine::ClipHandle& clip, bool loop) {
  auto* source = object().addComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->clip = clip;
  // Looping needs a clip: an unset wiperClip gives a source with loop off, although InitSounds
  // asks for true.
  source->loop = loop && clip;
  source->mixerGroup = kEffectsGroup;
  return source;
}

void GamePlaySoundController::InitSounds() {
  TrafficSource = addSource(TrafficSourceClip, true);
  if (TrafficSourceClip) TrafficSource->play();
  BgSource = addSource(BgSourceClip, true);
  // addSource puts its sources in the effects group, so the music is moved afterwards; otherwise
  // muting the music group would miss it.
  BgSource->mixerGroup = kMusicGroup;
  // Crash, score tick and horn sound once per play; the three dashboard sources below loop until
  // stopped.
  hitSource = addSource(hitSourceClip, false);
  CrossSource = addSource(CrossSourceClip, false);
  HornSource = addSource(HornClip, false);
  acSource = addSource(acClip, true);
  indicatorSource = addSource(indicatorClip, true);
  wiperSource = addSource(wiperClip, true);
}

}  // namespace sound
