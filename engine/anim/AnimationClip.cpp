/*
 * Builds clips track by track and answers the two timing questions playback asks: how long a clip
 * lasts, and which moment of it a running time shows.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationClip& AnimationClip::add(std::string path, AnimatedChannel channel, AnimationCurve curve) {
  tracks.push_back({std::move(path), channel, {}, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::addFloat(std::string path, std::string property, AnimationCurve curve) {
  tracks.push_back({std::move(path), AnimatedChannel::Float, std::move(property), std::move(curve)});
  return *this;
}

float AnimationClip::duration() const {
  if (length > 0.0f) return length;
  float end = 0.0f;
  for (const auto& t : tracks) end = std::max(end, t.curve.endTime());
  return end;
}

// For a length of 2, Loop turns -0.5 into 1.5 and exactly 2 into 0, PingPong turns 3 into 1, and
// the other modes clamp 2.5 to 2. A length of zero or less gives 0.
float wrapTime(float time, float length, WrapMode mode) {
  if (length <= 0.0f) return 0.0f;
  switch (mode) {
    case WrapMode::Loop: {
      float t = std::fmod(time, length);
      return t < 0.0f ? t + length : t;
    }
    case WrapMode::PingPong: {
      float t = std::fmod(time, 2.0f * length);
      if (t < 0.0f) t += 2.0f * length;
      return t <= length ? t : 2.0f * length - t;
    }
    case WrapMode::Default:
    case WrapMode::Once:
    case WrapMode::ClampForever: break;
  }
  return std::clamp(time, 0.0f, length);
}

}  // namespace engine
