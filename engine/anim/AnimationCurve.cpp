/*
 * Holds keys sorted by time and interpolates between neighbours with cubic Hermite segments; the
 * factories differ only in the keys and tangents they supply.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // Evaluation searches by time, so order matters; the stable sort keeps keys of equal time as
  // given.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::linear(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys;
  for (const auto& [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
  AnimationCurve c(std::move(keys));
  auto& k = c.keys_;
  // Slopes are taken after sorting. Equal tangents at both ends make the cubic a straight line:
  // (0, 0) to (2, 10) has slope 5 and gives 5 at time 1.
  for (std::size_t i = 0; i + 1 < k.size(); ++i) {
    const float dt = k[i + 1].time - k[i].time;
    const float slope = dt > 0.0f ? (k[i + 1].value - k[i].value) / dt : 0.0f;
    k[i].outTangent = slope;
    k[i + 1].inTangent = slope;
  }
  return c;
}

AnimationCurve AnimationCurve::smooth(std::initializer_list<std::pair<float, float>> points) {
  std::vector<Keyframe> keys;
  // Zero tangents flatten the curve at each key, easing in and out.
  for (const auto& [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::constant(float value, float endTime) {
  if (endTime <= 0.0f) return AnimationCurve({{0.0f, value, 0.0f, 0.0f}});
  return AnimationCurve({{0.0f, value, 0.0f, 0.0f}, {endTime, value, 0.0f, 0.0f}});
}

float AnimationCurve::evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The early returns guarantee a key on both sides. Among inner keys sharing this time, the last
  // one supplies the value.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
