// The bicycle's skid: narrow rubber dragged over rough asphalt.

#include <algorithm>
#include <memory>

#include "content/sounds/BikeSounds.h"
#include "content/sounds/Synth.h"

namespace content {

using namespace synth;

namespace {
constexpr int kRate = 44100;
constexpr float kLength = 2.6f;  // seconds
}  // namespace

engine::ClipHandle skidClip() {
  std::vector<float> s(static_cast<std::size_t>(frames(kLength, kRate)));
  Noise grit(131), chatter(57), tread(23);
  BandPass scrub(1700.0f, 0.9f, kRate);  // the hiss of the contact patch
  BandPass bite(3600.0f, 2.5f, kRate);   // sharper grains where the rubber tears
  LowPass rumble(160.0f, kRate);         // the tread knocking over the stones
  LowPass wobble(9.0f, kRate);           // slow drift of the grip
  float squealPhase = 0.0f, stick = 0.0f, stickTarget = 1.0f;
  int stickLeft = 0;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kRate);
    // Quick onset, a long scrub, then a tail as the wheel stops sliding.
    const float env = std::min(t / 0.035f, 1.0f) * std::clamp((kLength - t) / 0.7f, 0.0f, 1.0f);
    const float slowing = 1.0f - 0.35f * t / kLength;  // duller and lower as the bicycle slows
    if (i % 128 == 0) scrub.set(1700.0f * slowing, 0.9f, kRate);
    // Stick and slip: the patch grips and lets go a few dozen times a second, at an uneven pace.
    if (--stickLeft <= 0) {
      stickLeft = static_cast<int>(static_cast<float>(kRate) / (38.0f + 14.0f * chatter.next()));
      stickTarget = 0.55f + 0.45f * std::fabs(chatter.next());
    }
    stick += 0.004f * (stickTarget - stick);
    const float drift = 0.75f + 0.5f * wobble(chatter.next() * 4.0f);
    const float n = grit.next();
    float v = 1.0f * scrub(n) * stick * drift + 0.35f * bite(n) * stick * stick;
    v += 0.5f * rumble(tread.next()) * (0.6f + 0.4f * stick);
    // A thin squeal that comes and goes with the grip, never the steady howl of a car tyre.
    const float squeal = std::max(0.0f, stick - 0.8f) * 3.0f * std::max(0.0f, drift - 0.7f);
    squealPhase += (2350.0f * slowing + 90.0f * std::sin(kTau * 5.0f * t)) / static_cast<float>(kRate);
    v += 0.35f * squeal * (sine(squealPhase) + 0.3f * sine(2.0f * squealPhase));
    s[static_cast<std::size_t>(i)] = env * v;
  }
  return std::make_shared<const engine::AudioClip>(toClip("Skid", kRate, s, 0.6f));
}

}  // namespace content
