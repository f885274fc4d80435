#pragma once
// The ride's named sound sources: traffic noise, music, crash, score tick, horn, air
// conditioning, indicator and wipers. It sits on the ride's "Canvas" object; the ride
// controller publishes it as GamePlayController::SoundHandler, and the bicycle, the HUD and the
// dashboard start and stop its sources. The traffic loop starts at once; the music waits for the
// dashboard's music switch.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace sound {

class GamePlaySoundController : public engine::Component {
 public:
  // Clips, set by the scene data; a missing clip leaves its source silent.
  engine::ClipHandle TrafficSourceClip;
  engine::ClipHandle BgSourceClip;
  engine::ClipHandle hitSourceClip;
  engine::ClipHandle CrossSourceClip;
  engine::ClipHandle HornClip;
  engine::ClipHandle acClip;
  engine::ClipHandle indicatorClip;
  engine::ClipHandle wiperClip;

  // Sources, created at start on this object in this order.
  engine::Ref<engine::AudioSource> TrafficSource;
  engine::Ref<engine::AudioSource> BgSource;
  engine::Ref<engine::AudioSource> hitSource;
  engine::Ref<engine::AudioSource> CrossSource;
  engine::Ref<engine::AudioSource> HornSource;
  engine::Ref<engine::AudioSource> acSource;
  engine::Ref<engine::AudioSource> indicatorSource;
  engine::Ref<engine::AudioSource> wiperSource;

  void start() override;
  void InitSounds();

  static void reflect(engine::Reflector<GamePlaySoundController>& r);

 private:
  engine::AudioSource* addSource(const engine::ClipHandle& clip, bool loop);
};

}  // namespace sound
