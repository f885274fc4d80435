/*
 * Gives its object a music source at start and, when a clip is set, loops it on the music group a
 * tenth of a second later.
 */
#include "sound/BusSoundController.h"

#include "engine/core/Object.h"
#include "sound/SoundSwitch.h"

namespace sound {

void BusSoundController::reflect(engine::Reflector<BusSoundController>& r) {
  r.field("BgSourceClip", &BusSoundController::BgSourceClip)
      .field("BgSource", &BusSoundController::BgSource)
      .operation("PlayBgSounds", &BusSoundController::PlayBgSounds);
}

void BusSoundController::start() {
  auto* source = object().addComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->mixerGroup = kMusicGroup;
  BgSource = source;
  if (!BgSourceClip) return;
  source->clip = BgSourceClip;
  source->loop = true;
  // The string has to match the operation name registered in reflect.
  invoke("PlayBgSounds", 0.1f);
}

void BusSoundController::PlayBgSounds() {
  if (BgSource) BgSource->play();
}

}  // namespace sound
