#pragma once
// A volume slider of the settings panel: its value, in decibels, is stored under a key and set
// on an exposed parameter of the mixer. 0 dB (the default and the reset) leaves the sound as
// recorded; -80 dB is silence. BackgroundMusicVolume and EffectsVolume are the two the menu has.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

namespace menus {

class MixerVolume : public engine::Component {
 public:
  engine::Ref<engine::Slider> Slide;  // optional: without it the stored value is applied

  void start() override;
  void SetValue();
  void ResetToDefault();

 protected:
  MixerVolume(std::string_view key, std::string_view parameter) : key_(key), parameter_(parameter) {}

 private:
  std::string_view key_;
  std::string_view parameter_;
};

class BackgroundMusicVolume : public MixerVolume {
 public:
  BackgroundMusicVolume();
  static void reflect(engine::Reflector<BackgroundMusicVolume>& r);
};

class EffectsVolume : public MixerVolume {
 public:
  EffectsVolume();
  static void reflect(engine::Reflector<EffectsVolume>& r);
};

}  // namespace menus
