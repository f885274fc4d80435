#pragma once
// The engine's sound: owns the OpenAL output, the mixer and the voices that sources play on.
// Each frame, after the scene has moved, it brings every voice up to date with its source
// (volume × mixer group, pitch, loop, placement) and the listener, and frees finished voices.
// While the game does not have the player's attention (Input::focused) everything is muted;
// sounds keep their places and are heard again when the focus comes back.
//
// Headless runs use the loopback output: nothing is heard and nothing advances until
// renderSamples() mixes the next stretch of sound into memory, so tests can measure it.

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;
class AudioListener;

struct AudioSettings {
  AudioOutput output = AudioOutput::Device;
  int sampleRate = 48000;  // frames per second of the loopback mix (a device picks its own)
  int maxVoices = 128;     // sounds at once; more are dropped with a warning
};

class AudioSystem : public System {
 public:
  explicit AudioSystem(Engine& engine, AudioSettings settings = {});
  ~AudioSystem() override;

  // The engine's audio system, added with `settings` when it has none (call while setting the
  // engine up, never from inside a frame).
  static AudioSystem& install(Engine& engine, AudioSettings settings = {});

  AudioOutput output() const { return device_->output(); }  // Silent when no device opened
  int sampleRate() const { return device_->sampleRate(); }
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  // Voices held; one that has finished is freed at the next audio step.
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // Loopback only: brings voices up to date, then mixes the next frames of sound, stereo float
  // -1..1 with left and right interleaved (out.size() / 2 frames). Empty / false otherwise.
  std::vector<float> renderSamples(int frames);
  bool renderSamples(std::span<float> out);

  void render() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Voice {
    std::weak_ptr<Lifeline> owner;  // the source's lifeline
    ClipHandle clip;
    unsigned alSource = 0;  // 0 when silent
    bool oneShot = false;
    float volumeScale = 1.0f;
    double silentEnd = 0.0;  // silent output: unscaled seconds when the clip ends
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned alBuffer = 0;
  };

  void play(AudioSource& source);
  void playOneShot(AudioSource& source, ClipHandle clip, float volumeScale);
  void stop(const AudioSource& source);
  bool isPlaying(const AudioSource& source) const;
  void addListener(AudioListener& listener);
  void removeListener(const AudioListener& listener);

  bool startVoice(AudioSource& source, ClipHandle clip, bool oneShot, float volumeScale);
  void applySource(const Voice& voice, const AudioSource& source) const;
  bool voiceSounding(const Voice& voice) const;
  void releaseVoice(Voice& voice);
  void syncVoices();
  void syncListener() const;
  unsigned bufferFor(const ClipHandle& clip);
  double now() const;

  Engine& engine_;
  AudioSettings settings_;
  std::unique_ptr<AudioDevice> device_;
  AudioMixer mixer_;
  std::vector<Voice> voices_;
  std::vector<unsigned> freeSources_;
  int createdSources_ = 0;
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  std::vector<std::weak_ptr<Lifeline>> listeners_;
  bool warnedFull_ = false;
};

}  // namespace engine
