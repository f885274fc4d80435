/*
 * Passes a scene object's sound requests to the audio system. The source holds only settings; what
 * is playing lives in the system's voices, which read these fields again at each sync. Enabling
 * and disabling the component drive play and stop.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::reflect(Reflector<AudioSource>& r) {
  r.field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .field("minDistance", &AudioSource::minDistance)
      .field("mixerGroup", &AudioSource::mixerGroup)
      .operation("Play", &AudioSource::play)
      .operation("Stop", &AudioSource::stop);
}

AudioSystem* AudioSource::audio() const { return engine().system<AudioSystem>(); }

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;  // a hidden source makes no sound
  if (auto* a = audio()) a->play(*this);
}

void AudioSource::stop() {
  // Unlike play, this has no check for being active, because onDisable relies on it to silence a
  // source that is going away.
  if (auto* a = audio()) a->stop(*this);
}

bool AudioSource::isPlaying() const {
  auto* a = audio();
  return a && a->isPlaying(*this);
}

void AudioSource::playOneShot(ClipHandle oneShot, float volumeScale) {
  if (!isActiveAndEnabled()) return;
  if (auto* a = audio()) a->playOneShot(*this, std::move(oneShot), volumeScale);
}

void AudioSource::onEnable() {
  // Goes through play, so the active check and the null clip rule apply here too.
  if (playOnAwake) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace engine
