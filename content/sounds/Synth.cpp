/*
 * Sizes buffers, closes loops and turns float signals into 16-bit clips. A clip function takes its
 * length from frames(), fills the buffer, passes it through joinLoop() if it rendered an extra
 * tail, and ends in toClip(), which scales by the largest sample.
 */
#include "content/sounds/Synth.h"

#include <algorithm>

namespace content::synth {

// Only the coefficients change, not the stored past samples, so a filter can be retuned in the
// middle of a signal.
void BandPass::set(float centre, float q, int sampleRate) {
  const float w = kTau * centre / static_cast<float>(sampleRate);
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  const float a0 = 1.0f + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0f * std::cos(w) / a0;
  a2_ = (1.0f - alpha) / a0;
}

// Never returns less than 1, so buffers and fade divisors are never zero; a start time of 0 s
// therefore gives frame 1.
int frames(float seconds, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate))));
}

void joinLoop(std::vector<float>& samples, int loopFrames) {
  const int total = static_cast<int>(samples.size());
  // With no tail this is zero or less and nothing is blended.
  const int fade = std::min(total - loopFrames, loopFrames);
  for (int i = 0; i < fade; ++i) {
    // At i = 0 the sample becomes the one at loopFrames, the natural successor of the last sample
    // kept.
    const float t = static_cast<float>(i) / static_cast<float>(fade);
    samples[static_cast<std::size_t>(i)] = samples[static_cast<std::size_t>(i)] * t +
                                           samples[static_cast<std::size_t>(loopFrames + i)] * (1.0f - t);
  }
  samples.resize(static_cast<std::size_t>(std::min(loopFrames, total)));
}

namespace {

// Plain loops over raw samples: a clip holds up to a million of them, and the game's debug
// builds should not wait on iterator calls.
float largest(const std::vector<float>& s) {
  float m = 0.0f;
  const float* p = s.data();
  for (std::size_t i = 0, n = s.size(); i < n; ++i) {
    const float v = p[i] < 0.0f ? -p[i] : p[i];
    if (v > m) m = v;
  }
  return m;
}

std::int16_t pcm(float v) {
  const float scaled = (v > 1.0f ? 1.0f : v < -1.0f ? -1.0f : v) * 32767.0f;
  // The cast drops the fraction, so half is added away from zero first: -2.6 becomes -3.1, then
  // -3.
  return static_cast<std::int16_t>(scaled < 0.0f ? scaled - 0.5f : scaled + 0.5f);
}

// A silent signal gets gain 0 instead of a division by zero.
float gainFor(float largestSample, float peak) { return largestSample > 0.0f ? peak / largestSample : 0.0f; }

}  // namespace

engine::AudioClip toClip(std::string name, int sampleRate, const std::vector<float>& mono, float peak) {
  engine::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.channels = 1;
  const float gain = gainFor(largest(mono), peak);
  clip.samples.resize(mono.size());
  std::int16_t* out = clip.samples.data();
  const float* in = mono.data();
  for (std::size_t i = 0, n = mono.size(); i < n; ++i) out[i] = pcm(in[i] * gain);
  return clip;
}

engine::AudioClip toClip(std::string name, int sampleRate, const std::vector<float>& left,
                         const std::vector<float>& right, float peak) {
  engine::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.channels = 2;
  // One gain for both sides keeps the stereo balance.
  const float gain = gainFor(std::max(largest(left), largest(right)), peak);
  const std::size_t n = std::min(left.size(), right.size());
  clip.samples.resize(n * 2);
  std::int16_t* out = clip.samples.data();
  const float *l = left.data(), *r = right.data();
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = pcm(l[i] * gain);
    out[2 * i + 1] = pcm(r[i] * gain);
  }
  return clip;
}

}  // namespace content::synth
