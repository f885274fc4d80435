/*
 * Holds one flag, isSoundOn, and passes it on to the indicators, the collected audio sources and
 * the game-wide sound switch. start() takes the flag from the store, while SoundController flips
 * it and saves it. The quality choice is separate: it goes to the render system and is not stored.
 */
#include "menus/SettingController.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "sound/SoundSwitch.h"

namespace menus {

void SettingController::reflect(engine::Reflector<SettingController>& r) {
  r.field("SOn", &SettingController::SOn)
      .field("SOff", &SettingController::SOff)
      .field("audioSourceArr", &SettingController::audioSourceArr)
      .field("isSoundOn", &SettingController::isSoundOn)
      .field("AudioListenerGO", &SettingController::AudioListenerGO)
      .field("BlackOut", &SettingController::BlackOut)
      .field("SoundToggle", &SettingController::SoundToggle)
      .operation("SoundController", &SettingController::SoundController)
      .operation("SetQualitySettings", &SettingController::SetQualitySettings);
}

void SettingController::start() {
  const auto* render = engine().system<engine::RenderSystem>();
  engine::Log::info("qualityLevel is {}", render ? render->qualityLevel() : engine::kHighestQualityLevel);
  // Cleared first, so sources already listed in the field are not held twice.
  audioSourceArr.clear();
  for (engine::AudioSource* source : world().findObjectsOfType<engine::AudioSource>())
    audioSourceArr.emplace_back(source);
  isSoundOn = sound::storedSoundOn(engine::SettingsService::of(engine()));
  showIndicators(isSoundOn);
  setVolumes(isSoundOn ? 1.0f : 0.0f);
  sound::applySoundSwitch(engine(), isSoundOn);
}

// The flag flips first because every later step works from its new value.
void SettingController::SoundController() {
  isSoundOn = !isSoundOn;
  showIndicators(isSoundOn);
  setVolumes(isSoundOn ? 1.0f : 0.0f);
  // Inverted on purpose: switching the sound off writes 1, switching it on writes 0.
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::SoundOn, isSoundOn ? 0 : 1);
  sound::applySoundSwitch(engine(), isSoundOn);
}

void SettingController::SetQualitySettings(int num) {
  struct Choice {
    int level;
    const char* name;
  };
  constexpr Choice kChoices[] = {{0, "Simple"}, {3, "Beautiful"}, {5, "Fantastic"}};
  // num is an index into the table, not a quality level: 1 picks level 3. For -1 or 3 it returns
  // before the lookup, and BlackOut stays untouched.
  if (num < 0 || num >= static_cast<int>(std::size(kChoices))) return;
  const Choice& c = kChoices[num];
  if (auto* render = engine().system<engine::RenderSystem>()) render->setQualityLevel(c.level);
  engine::Log::info("quality setting is {}", c.name);
  if (BlackOut) BlackOut->setActive(true);
}

void SettingController::setVolumes(float volume) {
  for (const auto& source : audioSourceArr)
    if (source) source->volume = volume;
}

// If the toggle reported this change, SoundController would run again and flip the sound straight
// back.
void SettingController::showIndicators(bool on) {
  if (SOn) SOn->setActive(on);
  if (SOff) SOff->setActive(!on);
  // Silently: the toggle's own change is what called the switch.
  if (SoundToggle) SoundToggle->setIsOn(on, false);
}

}  // namespace menus
