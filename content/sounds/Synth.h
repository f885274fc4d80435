#pragma once
// The few sound-making pieces the ride's clips are built from: seeded noise, simple filters,
// oscillators by phase, envelopes, loop joining and the step to a 16-bit clip. Signals are
// float samples, -1..1 before the final level is set.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::synth {

inline constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// White noise in -1..1; the same seed gives the same noise.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
  float next() {
    state_ ^= state_ << 13u;
    state_ ^= state_ >> 17u;
    state_ ^= state_ << 5u;
    return static_cast<float>(static_cast<std::int32_t>(state_)) * (1.0f / 2147483648.0f);
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass: smooths above `cutoff` hertz.
class LowPass {
 public:
  LowPass(float cutoff, int sampleRate) { set(cutoff, sampleRate); }
  void set(float cutoff, int sampleRate) {
    a_ = 1.0f - std::exp(-kTau * cutoff / static_cast<float>(sampleRate));
  }
  float operator()(float x) { return z_ += a_ * (x - z_); }

 private:
  float a_ = 1.0f;
  float z_ = 0.0f;
};

// Two-pole band-pass (constant peak gain) around `centre` hertz; q is centre / bandwidth.
class BandPass {
 public:
  BandPass(float centre, float q, int sampleRate) { set(centre, q, sampleRate); }
  void set(float centre, float q, int sampleRate);
  float operator()(float x) {
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A sine wave of fixed pitch by a turning phasor: no sine computed per sample.
class Sine {
 public:
  Sine(float frequency, int sampleRate) {
    const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
    cw_ = static_cast<float>(std::cos(w));
    sw_ = static_cast<float>(std::sin(w));
  }
  float operator()() {
    const float out = s_;
    const float c = c_ * cw_ - s_ * sw_;
    s_ = s_ * cw_ + c_ * sw_;
    c_ = c;
    if (++count_ == 4096) {  // keep the phasor on the unit circle
      count_ = 0;
      const float r = 1.0f / std::sqrt(c_ * c_ + s_ * s_);
      c_ *= r, s_ *= r;
    }
    return out;
  }

 private:
  float c_ = 1.0f, s_ = 0.0f, cw_, sw_;
  int count_ = 0;
};

// An envelope falling by 1/e every `seconds`, one sample at a time.
class Decay {
 public:
  Decay(float seconds, int sampleRate) : k_(std::exp(-1.0f / (seconds * static_cast<float>(sampleRate)))) {}
  float operator()() {
    const float out = v_;
    v_ *= k_;
    return out;
  }

 private:
  float v_ = 1.0f, k_;
};

// Oscillator shapes of a phase in cycles (any real number).
inline float sine(float phase) { return std::sin(kTau * phase); }
inline float triangle(float phase) {
  const float p = phase - std::floor(phase);
  return 4.0f * std::fabs(p - 0.5f) - 1.0f;
}
inline float square(float phase, float duty = 0.5f) {
  return phase - std::floor(phase) < duty ? 1.0f : -1.0f;
}
inline float saw(float phase) { return 2.0f * (phase - std::floor(phase)) - 1.0f; }

// Falls from 1 towards 0, by 1/e every `seconds`.
inline float decay(float t, float seconds) { return std::exp(-t / seconds); }

int frames(float seconds, int sampleRate);

// `samples` holds loop + fade frames: the extra tail is blended into the start, so the first
// `loopFrames` samples repeat without a seam. Shrinks the signal to `loopFrames`.
void joinLoop(std::vector<float>& samples, int loopFrames);

// Scales the signal so its largest sample is `peak` (0..1) and makes a 16-bit clip.
engine::AudioClip toClip(std::string name, int sampleRate, const std::vector<float>& mono, float peak);
engine::AudioClip toClip(std::string name, int sampleRate, const std::vector<float>& left,
                         const std::vector<float>& right, float peak);

}  // namespace content::synth
