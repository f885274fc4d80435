// The ride's one-shot clips: crash, score tick, click, pick-up, coin, brake and slider.

#include <algorithm>
#include <memory>

#include "content/sounds/RideSounds.h"
#include "content/sounds/Synth.h"

namespace content {

using namespace synth;

namespace {

// Buffer lengths, filters and the rate stored in each clip all use this value; mixing in another
// would shift pitch and duration.
constexpr int kRate = 44100;

// Moves the samples into one shared, read-only clip, so copies of the handle point at the same
// data.
engine::ClipHandle share(engine::AudioClip clip) {
  return std::make_shared<const engine::AudioClip>(std::move(clip));
}

float at(int i) { return static_cast<float>(i) / static_cast<float>(kRate); }

// A short fade at the very end so a clip never stops on a click.
void fadeOut(std::vector<float>& s, float seconds = 0.01f) {
  // Capping at the buffer size keeps the index in range for a clip shorter than the fade, and an
  // empty buffer skips the loop.
  const int n = std::min(frames(seconds, kRate), static_cast<int>(s.size()));
  // Counts back from the end: i = 0 silences the last sample, and with the default 441 frames the
  // earliest one touched keeps 440/441 of its level.
  for (int i = 0; i < n; ++i)
    s[s.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(n);
}

// A ringing piece of metal: a few partials that do not line up as a musical note.
void clang(std::vector<float>& s, float start, float gain, float pitch) {
  // Each row is a multiple of the base pitch, a level and a ring time in seconds, so higher
  // partials are quieter and die sooner.
  static constexpr float kPartials[][3] = {{1.0f, 1.0f, 0.45f},
                                           {2.27f, 0.7f, 0.3f},
                                           {3.33f, 0.5f, 0.25f},
                                           {4.84f, 0.35f, 0.16f},
                                           {6.32f, 0.25f, 0.1f}};
  const int first = frames(start, kRate);
  for (const auto& p : kPartials) {
    // Oscillator and envelope are made afresh for each partial and step once per sample from the
    // onset, so both begin there.
    Sine tone(pitch * p[0], kRate);
    Decay ring(p[2], kRate);
    for (int i = first; i < static_cast<int>(s.size()); ++i)
      s[static_cast<std::size_t>(i)] += gain * p[1] * tone() * ring();
  }
}

}  // namespace

engine::ClipHandle crashClip() {
  std::vector<float> s(static_cast<std::size_t>(frames(1.2f, kRate)), 0.0f);
  Noise noise(77);
  LowPass crunch(6000.0f, kRate);
  BandPass grit(3200.0f, 1.5f, kRate);
  // The thump's pitch falls from 125 Hz towards 35, so its phase is summed sample by sample;
  // multiplying the current pitch by t would bend the sweep.
  float phase = 0.0f;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = at(i);
    // The body of the hit: a falling thump.
    phase += (35.0f + 90.0f * decay(t, 0.08f)) / static_cast<float>(kRate);
    float v = 1.1f * sine(phase) * decay(t, 0.22f);
    // Crunch: noise closing from bright to dull.
    if (i % 64 == 0) crunch.set(400.0f + 7000.0f * decay(t, 0.12f), kRate);
    const float n = noise.next();
    v += 1.4f * crunch(n) * decay(t, 0.2f) + 0.5f * grit(n) * decay(t, 0.09f);
    // The bicycle landing on the road a moment later.
    if (t > 0.36f) {
      // A second clock that starts at the landing, so the 70 Hz thud begins near zero phase and
      // its decays near full strength.
      const float u = t - 0.36f;
      v += 0.5f * sine(70.0f * u) * decay(u, 0.1f) + 0.5f * crunch(n) * decay(u, 0.08f);
    }
    s[static_cast<std::size_t>(i)] = v;
  }
  // clang() adds to the buffer, so it has to follow the loop above, which assigns each sample and
  // would wipe it out.
  clang(s, 0.005f, 0.5f, 523.0f);
  clang(s, 0.37f, 0.3f, 741.0f);
  // Small parts skittering away.
  Noise scatter(91);
  for (int k = 0; k < 9; ++k) {
    // Jitter is at most 0.03 s against a step of 0.09, so the parts stay in order; the last starts
    // by 0.87 s, well inside the clip.
    const float start = 0.12f + 0.09f * static_cast<float>(k) + 0.03f * scatter.next();
    // The noise value plus one lies in 0..2, which puts the centre between 3000 and 6000 Hz.
    BandPass tink(3000.0f + 1500.0f * (scatter.next() + 1.0f), 6.0f, kRate);
    // Later parts are quieter: a start of 0.12 s gives about 0.39, one of 0.84 s about 0.09.
    const float gain = 0.5f * decay(start, 0.5f);
    const int first = frames(start, kRate);
    for (int i = 0; i < frames(0.05f, kRate) && first + i < static_cast<int>(s.size()); ++i)
      s[static_cast<std::size_t>(first + i)] += gain * 4.0f * tink(scatter.next()) * decay(at(i), 0.012f);
  }
  fadeOut(s, 0.05f);
  return share(toClip("Crash", kRate, s, 0.95f));
}

engine::ClipHandle scoreTickClip() {
  std::vector<float> s(static_cast<std::size_t>(frames(0.09f, kRate)));
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = at(i);
    // Rises from 0 to 1 over the first millisecond, about 44 samples, so the blip doesn't open
    // with a jump.
    const float attack = std::min(t / 0.001f, 1.0f);
    s[static_cast<std::size_t>(i)] =
        attack * decay(t, 0.025f) * (sine(1760.0f * t) + 0.3f * sine(3520.0f * t));
  }
  fadeOut(s);
  return share(toClip("ScoreTick", kRate, s, 0.5f));
}

engine::ClipHandle clickClip() {
  std::vector<float> s(static_cast<std::size_t>(frames(0.05f, kRate)));
  Noise noise(3);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = at(i);
    // The three layers die at different speeds: noise in 1.5 ms, the 3000 Hz tone in 3 and the
    // 1200 Hz tone in 8, so a sharp edge leaves a short knock.
    s[static_cast<std::size_t>(i)] = 0.6f * noise.next() * decay(t, 0.0015f) +
                                     sine(1200.0f * t) * decay(t, 0.008f) +
                                     0.5f * sine(3000.0f * t) * decay(t, 0.003f);
  }
  fadeOut(s);
  return share(toClip("Click", kRate, s, 0.7f));
}

engine::ClipHandle pickUpClip() {
  std::vector<float> s(static_cast<std::size_t>(frames(0.42f, kRate)), 0.0f);
  // C6 E6 G6 C7, quick and bright; the last one rings.
  const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
  for (int k = 0; k < 4; ++k) {
    const int first = frames(0.06f * static_cast<float>(k), kRate);
    const float ring = k == 3 ? 0.12f : 0.05f;
    LowPass soft(5000.0f, kRate);
    // Notes run on to the end of the buffer and overlap the ones after them, hence the += into a
    // zeroed buffer.
    for (int i = first; i < static_cast<int>(s.size()); ++i) {
      const float t = at(i - first);
      const float attack = std::min(t / 0.003f, 1.0f);
      s[static_cast<std::size_t>(i)] +=
          attack * decay(t, ring) * soft(0.5f * square(notes[k] * t) + sine(notes[k] * t));
    }
  }
  // The last note starts at 0.18 s and has only two ring times left, so it is still at about 13%
  // when the clip ends.
  fadeOut(s, 0.03f);
  return share(toClip("PickUp", kRate, s, 0.7f));
}

engine::ClipHandle coinClip() {
  std::vector<float> s(static_cast<std::size_t>(frames(0.45f, kRate)), 0.0f);
  // B5 then E6: the ding-ding every game's coin makes.
  const struct {
    float start, pitch, length, ring;
  } notes[] = {{0.0f, 987.8f, 0.075f, 1.0f}, {0.075f, 1318.5f, 0.375f, 0.16f}};
  for (const auto& n : notes) {
    const int first = frames(n.start, kRate), count = frames(n.length, kRate);
    LowPass soft(6000.0f, kRate);
    // The bounds check matters: the second note starts at frame 3308 and has 16538 frames, one
    // more than the 19845-frame buffer can take.
    for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
      const float t = at(i);
      // The first note barely decays in its 0.075 s, so the last factor closes it over 4 ms before
      // the second begins.
      const float env =
          std::min(t / 0.002f, 1.0f) * decay(t, n.ring) * std::min((n.length - t) / 0.004f, 1.0f);
      s[static_cast<std::size_t>(first + i)] +=
          env * soft(0.45f * square(n.pitch * t) + 0.8f * sine(n.pitch * t));
    }
  }
  fadeOut(s);
  return share(toClip("Coin", kRate, s, 0.6f));
}

engine::ClipHandle brakeClip() {
  std::vector<float> s(static_cast<std::size_t>(frames(0.9f, kRate)));
  Noise noise(41);
  BandPass friction(1500.0f, 0.8f, kRate);
  float phase = 0.0f;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = at(i);
    // Opens over 0.06 s and closes over the last 0.25, reaching almost zero at the final sample,
    // so no fadeOut() is needed.
    const float env = std::min(t / 0.06f, 1.0f) * std::min((0.9f - t) / 0.25f, 1.0f);
    // The squeal wobbles as the pads grab, and sinks a little as the wheel slows.
    phase += (3100.0f - 250.0f * t + 40.0f * std::sin(kTau * 7.0f * t)) / static_cast<float>(kRate);
    s[static_cast<std::size_t>(i)] =
        env * (sine(phase) + 0.2f * sine(2.0f * phase) + 0.6f * friction(noise.next()));
  }
  return share(toClip("Brake", kRate, s, 0.6f));
}

engine::ClipHandle sliderClip() {
  std::vector<float> s(static_cast<std::size_t>(frames(0.03f, kRate)));
  Noise noise(9);
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = at(i);
    s[static_cast<std::size_t>(i)] =
        sine(2400.0f * t) * decay(t, 0.004f) + 0.3f * noise.next() * decay(t, 0.001f);
  }
  // The default 10 ms fade would cover a third of this 30 ms clip.
  fadeOut(s, 0.005f);
  return share(toClip("Slider", kRate, s, 0.4f));
}

}  // namespace content
