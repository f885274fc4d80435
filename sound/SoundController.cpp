/*
 * Plays short effects through a small pool of sources, and publishes the latest started instance
 * for callers elsewhere. Click, pick-up and crash share the pool, while the coin sound uses the
 * source on the controller's own object.
 */
#include "sound/SoundController.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace sound {

void SoundController::reflect(engine::Reflector<SoundController>& r) {
  r.field("Slider", &SoundController::Slider)
      .field("clickSound", &SoundController::clickSound)
      .field("BIKECrashSound", &SoundController::BIKECrashSound)
      .field("BrakeSound", &SoundController::BrakeSound)
      .field("coinHitSound", &SoundController::coinHitSound)
      .field("pickUpSound", &SoundController::pickUpSound)
      .field("audioSources", &SoundController::audioSources)
      .field("boostAudioControl", &SoundController::boostAudioControl)
      .field("BgSoundsObj", &SoundController::BgSoundsObj)
      .operation("PlayClickSound", &SoundController::PlayClickSound)
      .operation("PlayPowerPickUp", &SoundController::PlayPowerPickUp)
      .operation("PlayBIKECrashSound", &SoundController::PlayBIKECrashSound)
      .operation("playCoinHit", &SoundController::playCoinHit)
      .operation("playBrakeSound", &SoundController::playBrakeSound)
      .operation("PlaySlider", &SoundController::PlaySlider);
}

void SoundController::start() {
  Static = this;
  const int index = engine().scenes().currentIndex();
  if ((index == 0 || index == 1) && BgSoundsObj) BgSoundsObj->setActive(false);
}

// A free first source is taken; if it is busy or unset, the second is, even when that one is
// sounding too. With a single source in the list, that one is used busy or not. An unset clip or
// an empty list plays nothing.
void SoundController::swithAudioSources(const engine::ClipHandle& clip) {
  if (!clip || audioSources.empty()) return;
  engine::AudioSource* first = audioSources[0].get();
  engine::AudioSource* second = audioSources.size() > 1 ? audioSources[1].get() : nullptr;
  engine::AudioSource* target = first && !first->isPlaying() ? first : (second ? second : first);
  if (target) target->playOneShot(clip, 1.0f);
}

// Silent when this object carries no AudioSource of its own; audioSources is not consulted.
void SoundController::playCoinHit() {
  if (!coinHitSound) return;
  if (auto* own = object().getComponent<engine::AudioSource>()) own->playOneShot(coinHitSound, 1.0f);
}

}  // namespace sound
