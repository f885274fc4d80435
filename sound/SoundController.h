#pragma once
// The game's one-shot sound player for short effects: click, pick-up, coin, crash. The most
// recently started instance is SoundController::Static. One-shots take the first of its sources
// unless that one is still sounding, else the second, so quick effects overlap.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"

namespace sound {

class SoundController : public engine::Component {
 public:
  static inline engine::Ref<SoundController> Static;  // the current instance
  static inline const engine::ClassWideState classWide{"SoundController",
                                                       {engine::ClassWideState::field("Static", Static)}};

  engine::ClipHandle Slider;
  engine::ClipHandle clickSound;
  engine::ClipHandle BIKECrashSound;
  engine::ClipHandle BrakeSound;
  engine::ClipHandle coinHitSound;
  engine::ClipHandle pickUpSound;
  std::vector<engine::Ref<engine::AudioSource>> audioSources;  // at least two
  engine::Ref<engine::AudioSource> boostAudioControl;          // kept for the scene data; unused
  engine::ObjectRef BgSoundsObj;  // background sounds, hidden in the start and loading scenes

  void start() override;

  void swithAudioSources(const engine::ClipHandle& clip);
  void PlayClickSound() { swithAudioSources(clickSound); }
  void PlayPowerPickUp() { swithAudioSources(pickUpSound); }
  void PlayBIKECrashSound() { swithAudioSources(BIKECrashSound); }
  void playCoinHit();
  void playBrakeSound() {}
  void PlaySlider() {}

  static void reflect(engine::Reflector<SoundController>& r);
};

}  // namespace sound
