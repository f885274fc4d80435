#pragma once
// Sound clips made from numbers: tones, noise and silence for the game's own effects and for
// tests, and a WAV writer so generated clips can be stored in assets/ or fed to the reader.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Sawtooth };

struct ToneShape {
  std::string name = "tone";
  float frequency = 440.0f;  // hertz
  float seconds = 0.5f;      // length
  float amplitude = 0.5f;    // peak, 0..1 of full scale
  Waveform waveform = Waveform::Sine;
  float fadeSeconds = 0.005f;  // linear fade in and out, so the clip starts and ends without a click
  int sampleRate = 44100;      // frames per second
  int channels = 1;            // 1 or 2 (the same signal on both)
};

struct NoiseShape {
  std::string name = "noise";
  float seconds = 0.5f;    // length
  float amplitude = 0.5f;  // peak, 0..1 of full scale
  std::uint32_t seed = 1;  // the same seed gives the same clip
  float fadeSeconds = 0.005f;
  int sampleRate = 44100;
  int channels = 1;
};

class ClipSynth {
 public:
  static AudioClip tone(const ToneShape& shape);
  static AudioClip noise(const NoiseShape& shape);  // white noise
  static AudioClip silence(float seconds, int sampleRate = 44100, int channels = 1,
                           std::string name = "silence");
  // A 16-bit PCM RIFF WAVE file holding the clip.
  static std::vector<std::uint8_t> encodeWav(const AudioClip& clip);
};

}  // namespace engine
