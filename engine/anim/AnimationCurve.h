#pragma once
// A value over time: keys with a time, a value and in/out slopes, joined by cubic Hermite
// segments (slopes equal to the segment's gradient give straight lines). Before the first key
// and after the last the curve holds the end values.

#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;  // seconds
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key, value per second
  float outTangent = 0.0f;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);  // sorted by time here

  // Straight segments through (time, value) points.
  static AnimationCurve linear(std::initializer_list<std::pair<float, float>> points);
  // Flat slopes at every point: eases in and out of each (a wiper's sweep, a panel's slide).
  static AnimationCurve smooth(std::initializer_list<std::pair<float, float>> points);
  static AnimationCurve constant(float value, float endTime = 0.0f);

  float evaluate(float time) const;
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
  bool empty() const { return keys_.empty(); }
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
