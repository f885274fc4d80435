#pragma once
// A sound emitter on a scene object: one clip with volume, pitch and loop, played, stopped and
// asked whether it is playing, plus one-shots that overlap each other and the clip.
//
// Field changes are heard from the next audio step (each frame, after the scene has moved).
// Disabling the source or hiding its object stops everything it plays; enabling it plays the
// clip when `playOnAwake` is set. Without an audio system in the engine it stays silent.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  ClipHandle clip;      // null: play() does nothing
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate: 1 as recorded, 2 an octave up (0.01..10)
  bool loop = false;
  bool playOnAwake = true;  // plays the clip when the source is enabled
  bool mute = false;
  float spatialBlend = 0.0f;  // 0: heard alike everywhere (interface, music); above 0: placed at the object
  float minDistance = 1.0f;   // metres; placed sounds fade beyond it
  std::string mixerGroup;     // mixer group it plays through; "" is "Master"

  static void reflect(Reflector<AudioSource>& r);

  void play();  // the clip from its start (restarted if it was playing)
  void stop();  // the clip and every one-shot
  // The clip or a one-shot is still sounding.
  bool isPlaying() const;
  // `oneShot` once at volume × volumeScale, over whatever this source already plays.
  void playOneShot(ClipHandle oneShot, float volumeScale = 1.0f);

  void onEnable() override;
  void onDisable() override;

 private:
  AudioSystem* audio() const;
};

}  // namespace engine
