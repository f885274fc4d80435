/*
 * Reads the stored sound switch and turns it into the muting of two mixer groups.
 */
#include "sound/SoundSwitch.h"

#include "core/StoreKeys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/store/SettingsService.h"

namespace sound {

bool storedSoundOn(const engine::SettingsStore& store) { return store.getInt(core::StoreKeys::SoundOn) == 0; }

void applySoundSwitch(engine::Engine& engine, bool on) {
  auto* audio = engine.system<engine::AudioSystem>();
  if (!audio) return;
  // The mixer takes the opposite sense: a stored 1 gives on = false, and so muted = true.
  audio->mixer().setMuted(kEffectsGroup, !on);
  audio->mixer().setMuted(kMusicGroup, !on);
}

void applyStoredSoundSwitch(engine::Engine& engine) {
  applySoundSwitch(engine, storedSoundOn(engine::SettingsService::of(engine)));
}

}  // namespace sound
