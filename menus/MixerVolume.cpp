/*
 * Keeps a slider, a stored setting and a mixer parameter in step. At start the stored value goes
 * into the slider; after that SetValue carries the slider's value to the store and from there to
 * the mixer.
 */
#include "menus/MixerVolume.h"

#include "core/StoreKeys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsService.h"

namespace menus {
namespace {

template <typename T>
void reflectVolume(engine::Reflector<T>& r) {
  r.field("Slide", &T::Slide)
      .operation("SetValue", &T::SetValue)
      .operation("ResetToDefault", &T::ResetToDefault);
}

}  // namespace

void MixerVolume::start() {
  const float stored = engine::SettingsService::of(engine()).getFloat(key_);
  // Set without notifying, since SetValue is called right after.
  if (Slide) Slide->setValue(stored, false);
  SetValue();
}

void MixerVolume::SetValue() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  if (Slide) store.setFloat(key_, Slide->value());
  if (auto* audio = engine().system<engine::AudioSystem>())
    audio->mixer().setFloat(parameter_, store.getFloat(key_));
}

void MixerVolume::ResetToDefault() {
  if (Slide) Slide->setValue(0.0f, false);
  SetValue();
}

// The base class keeps the key and the parameter name as views, so whatever is passed here must
// outlive the component, as a string literal does.
BackgroundMusicVolume::BackgroundMusicVolume()
    : MixerVolume(core::StoreKeys::BackgroundMusicVolume, "MusicVolume") {}
void BackgroundMusicVolume::reflect(engine::Reflector<BackgroundMusicVolume>& r) { reflectVolume(r); }

EffectsVolume::EffectsVolume() : MixerVolume(core::StoreKeys::EffectsVolume, "EffectsVolume") {}
void EffectsVolume::reflect(engine::Reflector<EffectsVolume>& r) { reflectVolume(r); }

}  // namespace menus
