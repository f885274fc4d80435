/*
 * Registers the listener with the audio system while enabled; without an audio system nothing
 * happens.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::onEnable() {
  if (auto* a = engine().system<AudioSystem>()) a->addListener(*this);
}

void AudioListener::onDisable() {
  if (auto* a = engine().system<AudioSystem>()) a->removeListener(*this);
}

}  // namespace engine
