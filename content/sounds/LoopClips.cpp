// The ride's looping clips: traffic, air conditioning, indicator, wipers and the siren.

#include <algorithm>
#include <memory>

#include "content/sounds/RideSounds.h"
#include "content/sounds/Synth.h"

namespace content {

using namespace synth;

namespace {

constexpr int kHumRate = 22050;  // hums and loops have nothing above 8 kHz worth the memory

engine::ClipHandle share(engine::AudioClip clip) {
  return std::make_shared<const engine::AudioClip>(std::move(clip));
}

float bump(float t, float centre, float width) {
  const float d = (t - centre) / width;
  return std::exp(-d * d);
}

}  // namespace

engine::ClipHandle trafficHumClip() {
  const int rate = kHumRate;
  const int loop = frames(4.0f, rate), total = loop + frames(0.5f, rate);
  std::vector<float> s(static_cast<std::size_t>(total));
  Noise noise(11);
  LowPass rumble(140.0f, rate), rumble2(60.0f, rate), engineTone(260.0f, rate);
  BandPass whoosh(700.0f, 0.8f, rate), tyres(1800.0f, 1.2f, rate);
  for (int i = 0; i < total; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float n = noise.next();
    float v = rumble(n) * 3.0f + rumble2(n) * 4.0f;
    // Idling engines a street away: a low buzz that swells and fades.
    const float swell = 0.6f + 0.4f * std::sin(kTau * t / 4.0f);
    v += engineTone(saw(48.0f * t) + 0.6f * saw(73.0f * t)) * 0.5f * swell;
    // Two cars passing by: a rising and falling hiss.
    const float pass = bump(t, 1.1f, 0.45f) + 0.8f * bump(t, 2.9f, 0.55f);
    v += (whoosh(n) * 1.2f + tyres(n) * 0.3f) * pass;
    s[static_cast<std::size_t>(i)] = v;
  }
  joinLoop(s, loop);
  return share(toClip("TrafficHum", rate, s, 0.45f));
}

engine::ClipHandle airConditioningClip() {
  const int rate = kHumRate;
  const int loop = frames(3.0f, rate), total = loop + frames(0.4f, rate);
  std::vector<float> s(static_cast<std::size_t>(total));
  Noise noise(23);
  BandPass air(1100.0f, 0.5f, rate), hiss(3500.0f, 0.7f, rate);
  LowPass low(350.0f, rate);
  for (int i = 0; i < total; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float n = noise.next();
    const float flutter = 1.0f + 0.08f * std::sin(kTau * t / 3.0f * 2.0f);
    float v = (air(n) * 0.9f + hiss(n) * 0.25f + low(n) * 1.2f) * flutter;
    v += 0.06f * sine(100.0f * t) + 0.03f * sine(200.0f * t) + 0.015f * sine(300.0f * t);  // the fan's motor
    s[static_cast<std::size_t>(i)] = v;
  }
  joinLoop(s, loop);
  return share(toClip("AirConditioning", rate, s, 0.35f));
}

engine::ClipHandle indicatorClip() {
  const int rate = 44100;
  const int total = frames(1.0f, rate);
  std::vector<float> s(static_cast<std::size_t>(total), 0.0f);
  Noise noise(5);
  // The relay's tick, then half a second later its lower tock.
  const struct { float at, pitch; } clicks[] = {{0.0f, 2600.0f}, {0.5f, 1900.0f}};
  for (const auto& c : clicks) {
    const int start = frames(c.at, rate) - (c.at == 0.0f ? 1 : 0);
    const int length = frames(0.06f, rate);
    for (int i = 0; i < length && start + i < total; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(rate);
      const float v = sine(c.pitch * t) * decay(t, 0.004f) +
                      0.5f * sine(c.pitch * 0.31f * t) * decay(t, 0.012f) +
                      0.4f * noise.next() * decay(t, 0.0015f);
      s[static_cast<std::size_t>(start + i)] += v;
    }
  }
  return share(toClip("Indicator", rate, s, 0.6f));
}

engine::ClipHandle wiperClip() {
  const int rate = kHumRate;
  const float stroke = 0.8f;
  const int total = frames(2.0f * stroke, rate);
  std::vector<float> s(static_cast<std::size_t>(total), 0.0f);
  Noise noise(31);
  BandPass rubber(2400.0f, 1.1f, rate), body(650.0f, 0.9f, rate);
  for (int i = 0; i < total; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rate);
    const float u = std::fmod(t, stroke) / stroke;  // 0..1 within one sweep
    const float sweep = std::pow(std::sin(std::numbers::pi_v<float> * u), 1.5f);
    const float n = noise.next();
    float v = (rubber(n) * 1.0f + body(n) * 0.6f) * sweep;
    v += 0.12f * sine((1300.0f + 250.0f * u) * t) * sweep * sweep;  // a faint squeak mid-sweep
    // The arm stops at the end of each sweep with a soft thunk.
    const float sinceStop = std::fmod(t + stroke * 0.03f, stroke);
    v += 0.5f * sine(85.0f * sinceStop) * decay(sinceStop, 0.03f) * (sinceStop < 0.2f ? 1.0f : 0.0f);
    s[static_cast<std::size_t>(i)] = v;
  }
  return share(toClip("Wiper", rate, s, 0.45f));
}

engine::ClipHandle sirenClip() {
  const int rate = kHumRate;
  // Whole cycles in each half keep the wave unbroken at the switch and at the loop's end.
  const float high = 960.0f, low = 770.0f;
  const int half = frames(1.0f, rate), total = 2 * half;
  std::vector<float> s(static_cast<std::size_t>(total));
  LowPass soften(2500.0f, rate);
  // Twice round, keeping the second: the filter then starts the loop as it ends it.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < total; ++i) {
      const float t = static_cast<float>(i % half) / static_cast<float>(rate);
      const float p = (i < half ? high : low) * t;
      const float v = soften(0.6f * sine(p) + 0.3f * triangle(p * 2.0f + 0.25f) + 0.25f * square(p));
      if (pass == 1) s[static_cast<std::size_t>(i)] = v;
    }
  }
  return share(toClip("Siren", rate, s, 0.55f));
}

}  // namespace content
