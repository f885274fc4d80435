// The ride's music: eight bars in C major at 120 beats a minute (C G Am F, C G F G), with a
// bouncing bass, a plucked arpeggio, a square-wave tune and a light drum kit. Notes that ring
// past the end carry on at the start, so the loop has no seam.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

#include "content/sounds/RideSounds.h"
#include "content/sounds/Synth.h"

namespace content {

using namespace synth;

namespace {

constexpr int kRate = 44100;
constexpr float kBeat = 0.5f;  // seconds
constexpr int kBars = 8;
constexpr float kEighth = kBeat * 0.5f;
constexpr int kHold = -2;  // the tune's note carries on
constexpr int kRest = -1;

float pitch(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

using Sound = std::vector<float>;

struct Mix {
  std::vector<float> left, right;
  int length = 0;
  // Adds `sound` from `start` seconds (wrapping into the start), panned -1 left .. 1 right.
  void add(const Sound& sound, float start, float gain, float pan) {
    const float l = gain * (0.5f - 0.5f * pan) * 1.4f, r = gain * (0.5f + 0.5f * pan) * 1.4f;
    int k = frames(start, kRate) % length;
    const float* from = sound.data();
    int remaining = static_cast<int>(sound.size());
    // In straight runs up to the loop's end, then on from its start.
    while (remaining > 0) {
      const int run = std::min(remaining, length - k);
      float* outL = left.data() + k;
      float* outR = right.data() + k;
      for (int i = 0; i < run; ++i) {
        outL[i] += from[i] * l;
        outR[i] += from[i] * r;
      }
      from += run;
      remaining -= run;
      k = 0;
    }
  }
};

// Each distinct note is rendered once and mixed in wherever it plays: the tune repeats its
// chords, and the drums are the same hit every time.
template <typename Render>
const Sound& cached(std::map<std::pair<int, int>, Sound>& cache, int midi, float seconds, Render&& render) {
  const std::pair<int, int> key{midi, frames(seconds, kRate)};
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, render(midi, seconds)).first;
  return it->second;
}

struct Chord {
  int bass;                  // MIDI note of the root, low
  std::array<int, 3> tones;  // MIDI notes of the arpeggio
};

Sound pluck(int midi, float seconds) {
  const float f = pitch(midi);
  Sound s(static_cast<std::size_t>(frames(seconds, kRate)));
  Sine h1(f, kRate), h2(2.0f * f, kRate), h3(3.0f * f, kRate);
  Decay ring(0.22f, kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env = std::min(t / 0.004f, 1.0f) * ring() * std::min((seconds - t) / 0.01f, 1.0f);
    s[i] = env * (h1() + 0.35f * h2() + 0.12f * h3());
  }
  return s;
}

Sound bass(int midi, float seconds) {
  const float f = pitch(midi);
  Sound s(static_cast<std::size_t>(frames(seconds, kRate)));
  LowPass warm(700.0f, kRate);
  Decay fall(0.08f, kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float env =
        std::min(t / 0.005f, 1.0f) * (0.6f + 0.4f * fall()) * std::min((seconds - t) / 0.02f, 1.0f);
    s[i] = env * warm(triangle(f * t) + 0.3f * square(f * t));
  }
  return s;
}

Sound lead(int midi, float seconds) {
  const float f = pitch(midi);
  Sound s(static_cast<std::size_t>(frames(seconds, kRate)));
  LowPass soft(3200.0f, kRate);
  Sine wobble(5.5f, kRate);
  Decay fall(0.1f, kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float vibrato = 1.0f + 0.004f * wobble() * std::min(t / 0.2f, 1.0f);
    const float env =
        std::min(t / 0.006f, 1.0f) * (0.65f + 0.35f * fall()) * std::min((seconds - t) / 0.03f, 1.0f);
    s[i] = env * soft(square(f * vibrato * t, 0.3f) * 0.6f + triangle(f * t) * 0.4f);
  }
  return s;
}

Sound kick() {
  Sound s(static_cast<std::size_t>(frames(0.25f, kRate)));
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    phase += (45.0f + 110.0f * decay(t, 0.03f)) / kRate;
    s[i] = 0.9f * sine(phase) * decay(t, 0.12f);
  }
  return s;
}

Sound snare() {
  Sound s(static_cast<std::size_t>(frames(0.2f, kRate)));
  Noise noise(2024);
  BandPass body(1800.0f, 0.7f, kRate);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    s[i] = 1.1f * body(noise.next()) * decay(t, 0.07f) + 0.3f * sine(190.0f * t) * decay(t, 0.05f);
  }
  return s;
}

Sound hat() {
  Sound s(static_cast<std::size_t>(frames(0.05f, kRate)));
  Noise noise(77);
  float last = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float n = noise.next();
    s[i] = (n - last) * decay(t, 0.012f);  // a difference: only the hiss's top
    last = n;
  }
  return s;
}

}  // namespace

engine::ClipHandle musicLoopClip() {
  const float bar = 4.0f * kBeat;
  Mix m;
  m.length = frames(bar * kBars, kRate);
  m.left.assign(static_cast<std::size_t>(m.length), 0.0f);
  m.right.assign(static_cast<std::size_t>(m.length), 0.0f);

  const Chord C{36, {60, 64, 67}}, G{43, {59, 62, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}};
  const Chord chords[kBars] = {C, G, Am, F, C, G, F, G};
  const int tune[kBars][8] = {
      {76, 76, 79, kHold, 81, kHold, 79, kHold}, {74, kHold, 71, 74, 79, kHold, kRest, kRest},
      {72, 72, 76, kHold, 79, kHold, 76, 74},    {72, kHold, 69, 72, 77, kHold, 76, kHold},
      {76, 79, 84, kHold, 81, 79, 76, kHold},    {74, 76, 79, kHold, 74, kHold, 71, kHold},
      {72, 74, 77, kHold, 76, 74, 72, kHold},    {74, kHold, 79, kHold, 71, kHold, 74, kRest},
  };
  std::map<std::pair<int, int>, Sound> plucks, basses, leads;
  const Sound kickHit = kick(), snareHit = snare(), hatHit = hat();
  for (int b = 0; b < kBars; ++b) {
    const float t0 = bar * static_cast<float>(b);
    const Chord& c = chords[b];
    // Bass: root, root, octave, root on the eighths of each half bar.
    const int pattern[8] = {0, 0, 12, 0, 0, 7, 12, 7};
    for (int e = 0; e < 8; ++e)
      m.add(cached(basses, c.bass + pattern[e], kEighth * 0.9f, bass), t0 + kEighth * static_cast<float>(e),
            0.42f, 0.0f);
    // Arpeggio up and down the chord, alternating sides.
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int e = 0; e < 8; ++e) {
      const int note = c.tones[static_cast<std::size_t>(order[e])] + (e >= 4 ? 12 : 0);
      m.add(cached(plucks, note, kEighth * 1.8f, pluck), t0 + kEighth * static_cast<float>(e), 0.2f,
            e % 2 == 0 ? -0.5f : 0.5f);
    }
    // The tune: each note lasts through the holds that follow it.
    for (int e = 0; e < 8; ++e) {
      if (tune[b][e] < 0) continue;
      int length = 1;
      while (e + length < 8 && tune[b][e + length] == kHold) ++length;
      m.add(cached(leads, tune[b][e], kEighth * static_cast<float>(length) * 0.95f, lead),
            t0 + kEighth * static_cast<float>(e), 0.3f, 0.1f);
    }
    // Drums: kick on one and three, snare on two and four, hats on every eighth.
    m.add(kickHit, t0, 1.0f, 0.0f);
    m.add(kickHit, t0 + 2.0f * kBeat, 1.0f, 0.0f);
    if (b % 2 == 1) m.add(kickHit, t0 + 3.5f * kBeat, 0.8f, 0.0f);
    m.add(snareHit, t0 + kBeat, 0.55f, -0.1f);
    m.add(snareHit, t0 + 3.0f * kBeat, 0.55f, -0.1f);
    for (int e = 0; e < 8; ++e)
      m.add(hatHit, t0 + kEighth * static_cast<float>(e), e % 2 == 0 ? 0.25f : 0.15f, 0.45f);
  }
  return std::make_shared<const engine::AudioClip>(toClip("Music", kRate, m.left, m.right, 0.8f));
}

}  // namespace content
