#pragma once
// The click of an interface control: whichever of a button (its click), a drop-down, a slider or
// a toggle (a change of value) is on the same object plays `Clip` through the mixer group
// `Mixer` (the effects, so the sound switch and the effects volume reach it).

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace menus {

class ButtonClickSound : public engine::Component {
 public:
  engine::ClipHandle Clip;
  std::string Mixer = "Effects";
  engine::Ref<engine::AudioSource> Audio;  // added at start

  void start() override;
  void ProduceSound();
  void ProduceSound(float value);
  void ProduceSound(bool value);

  static void reflect(engine::Reflector<ButtonClickSound>& r);
};

}  // namespace menus
