#pragma once
// A scene's looping background music, started a moment after the scene begins.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace sound {

class BusSoundController : public engine::Component {
 public:
  engine::ClipHandle BgSourceClip;            // set by the scene data
  engine::Ref<engine::AudioSource> BgSource;  // created at start

  void start() override;
  void PlayBgSounds();

  static void reflect(engine::Reflector<BusSoundController>& r);
};

}  // namespace sound
