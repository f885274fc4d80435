#include "content/sounds/Synth.h"

#include <algorithm>

namespace content::synth {

void BandPass::set(float centre, float q, int sampleRate) {
  const float w = kTau * centre / static_cast<float>(sampleRate);
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.05f));
  const float a0 = 1.0f + alpha;
  b0_ = alpha / a0;
  b2_ = -alpha / a0;
  a1_ = -2.0f * std::cos(w) / a0;
  a2_ = (1.0f - alpha) / a0;
}

int frames(float seconds, int sampleRate) {
  return std::max(1, static_cast<int>(std::lround(seconds * static_cast<float>(sampleRate))));
}

void joinLoop(std::vector<float>& samples, int loopFrames) {
  const int total = static_cast<int>(samples.size());
  const int fade = std::min(total - loopFrames, loopFrames);
  for (int i = 0; i < fade; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(fade);
    samples[static_cast<std::size_t>(i)] = samples[static_cast<std::size_t>(i)] * t + samples[static_cast<std::size_t>(loopFrames + i)] * (1.0f - t);
  }
  samples.resize(static_cast<std::size_t>(std::min(loopFrames, total)));
}

namespace {

float largest(const std::vector<float>& s) {
  float m = 0.0f;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

std::int16_t pcm(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

engine::AudioClip toClip(std::string name, int sampleRate, const std::vector<float>& mono, float peak) {
  engine::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.channels = 1;
  const float m = largest(mono);
  const float gain = m > 0.0f ? peak / m : 0.0f;
  clip.samples.reserve(mono.size());
  for (float v : mono) clip.samples.push_back(pcm(v * gain));
  return clip;
}

engine::AudioClip toClip(std::string name, int sampleRate, const std::vector<float>& left, const std::vector<float>& right,
                         float peak) {
  engine::AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = sampleRate;
  clip.channels = 2;
  const float m = std::max(largest(left), largest(right));
  const float gain = m > 0.0f ? peak / m : 0.0f;
  const std::size_t n = std::min(left.size(), right.size());
  clip.samples.reserve(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    clip.samples.push_back(pcm(left[i] * gain));
    clip.samples.push_back(pcm(right[i] * gain));
  }
  return clip;
}

}  // namespace content::synth
