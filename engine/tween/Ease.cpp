/*
 * Turns a tween's progress into its eased share and translates between curves and their names.
 * ease() clamps the progress once and then picks a formula by type, handing the longer curves to
 * the helpers above it. The in-out curves double the progress and join two half-size pieces at
 * 0.5. Nothing here keeps state between calls, and the name table is indexed by the enum's numeric
 * value, so the two must stay in step.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/NameMatch.h"

namespace engine {

namespace {

using mathf::kPi;

constexpr float kBack = 1.70158f;  // overshoot of the back curves (about 10 %)
// Each half of the in-out curve is scaled by 0.5, so it needs a stronger pull: this constant
// overshoots a half by about 20 %, which is about 10 % of the whole.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness that meet at 1: the first lands at t = 1/2.75, and the
// later ones dip to 0.75, 0.9375 and 0.984375 before reaching 1 again.
float bounceOut(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.0f - bounceOut(1.0f - t); }

// Elastic curves: period 0.3 of the tween (0.45 for in-out), amplitude 1.
float elasticIn(float t) {
  // At 0 the formula would give about -0.0005, so the ends are returned exactly.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float p = 0.3f;
  // A shift of a quarter period puts the sine at -1 when t reaches 1, so the negated product is 1
  // there.
  constexpr float s = p / 4.0f;
  t -= 1.0f;
  return -(std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p));
}

float elasticOut(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float p = 0.3f;
  constexpr float s = p / 4.0f;
  return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}

float elasticInOut(float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  constexpr float p = 0.3f * 1.5f;
  constexpr float s = p / 4.0f;
  // Progress becomes -1..1: the swing grows up to 0 and dies away after it, and both branches give
  // 0.5 at the joint.
  t = t * 2.0f - 1.0f;
  const float wave = std::sin((t - s) * (2.0f * kPi) / p);
  if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * wave;
  return 0.5f * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

// A springy arrival: overshoots a little, settles on 1.
float spring(float t) {
  // The power has a fractional exponent, so t above 1 would give NaN; ease() clamps before
  // calling.
  const float s = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                  (1.0f + 1.2f * (1.0f - t));
  return s;
}

// In the order of EaseType, since an entry's index is its enum value.
constexpr std::array<std::string_view, 33> kNames = {
    "easeInQuad",     "easeOutQuad",      "easeInOutQuad",  "easeInCubic", "easeOutCubic",  "easeInOutCubic",
    "easeInQuart",    "easeOutQuart",     "easeInOutQuart", "easeInQuint", "easeOutQuint",  "easeInOutQuint",
    "easeInSine",     "easeOutSine",      "easeInOutSine",  "easeInExpo",  "easeOutExpo",   "easeInOutExpo",
    "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "linear",      "spring",        "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",     "easeOutBack", "easeInOutBack", "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};
// Compares lengths only; a name in the wrong place still compiles.
static_assert(kNames.size() == static_cast<std::size_t>(EaseType::Punch) + 1);

}  // namespace

float punch(float amplitude, float t) {
  if (t <= 0.0f || t >= 1.0f) return 0.0f;
  constexpr float period = 0.3f;
  return amplitude * std::pow(2.0f, -10.0f * t) * std::sin(t * (2.0f * kPi) / period);
}

float ease(EaseType type, float t) {
  t = mathf::clamp01(t);
  switch (type) {
    case EaseType::EaseInQuad: return t * t;
    case EaseType::EaseOutQuad: return t * (2.0f - t);
    case EaseType::EaseInOutQuad:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t;
      t -= 1.0f;
      return -0.5f * (t * (t - 2.0f) - 1.0f);

    case EaseType::EaseInCubic: return t * t * t;
    case EaseType::EaseOutCubic: t -= 1.0f; return t * t * t + 1.0f;
    case EaseType::EaseInOutCubic:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t;
      // Shifts the second half to -1..0: t = 0.75 becomes 1.5, then -0.5, and 0.5 * (-0.125 + 2) =
      // 0.9375.
      t -= 2.0f;
      return 0.5f * (t * t * t + 2.0f);

    case EaseType::EaseInQuart: return t * t * t * t;
    case EaseType::EaseOutQuart: t -= 1.0f; return 1.0f - t * t * t * t;
    case EaseType::EaseInOutQuart:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t;
      t -= 2.0f;
      return -0.5f * (t * t * t * t - 2.0f);

    case EaseType::EaseInQuint: return t * t * t * t * t;
    case EaseType::EaseOutQuint: t -= 1.0f; return t * t * t * t * t + 1.0f;
    case EaseType::EaseInOutQuint:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * t * t * t * t * t;
      t -= 2.0f;
      return 0.5f * (t * t * t * t * t + 2.0f);

    case EaseType::EaseInSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case EaseType::EaseOutSine: return std::sin(t * kPi / 2.0f);
    case EaseType::EaseInOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);

    // The power is still about 0.001 at t = 0, hence the exact 0.
    case EaseType::EaseInExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case EaseType::EaseOutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case EaseType::EaseInOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * std::pow(2.0f, 10.0f * (t - 1.0f));
      return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t - 1.0f)));

    case EaseType::EaseInCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case EaseType::EaseOutCirc: t -= 1.0f; return std::sqrt(1.0f - t * t);
    case EaseType::EaseInOutCirc:
      t *= 2.0f;
      if (t < 1.0f) return -0.5f * (std::sqrt(1.0f - t * t) - 1.0f);
      t -= 2.0f;
      return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);

    case EaseType::Linear: return t;
    case EaseType::Spring: return spring(t);

    case EaseType::EaseInBounce: return bounceIn(t);
    case EaseType::EaseOutBounce: return bounceOut(t);
    case EaseType::EaseInOutBounce:
      if (t < 0.5f) return 0.5f * bounceIn(t * 2.0f);
      return 0.5f * bounceOut(t * 2.0f - 1.0f) + 0.5f;

    // Below 0 until t = kBack / (kBack + 1), about 0.63: the pull back before the move.
    case EaseType::EaseInBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case EaseType::EaseOutBack: t -= 1.0f; return t * t * ((kBack + 1.0f) * t + kBack) + 1.0f;
    case EaseType::EaseInOutBack:
      t *= 2.0f;
      if (t < 1.0f) return 0.5f * (t * t * ((kBackInOut + 1.0f) * t - kBackInOut));
      t -= 2.0f;
      return 0.5f * (t * t * ((kBackInOut + 1.0f) * t + kBackInOut) + 2.0f);

    case EaseType::EaseInElastic: return elasticIn(t);
    case EaseType::EaseOutElastic: return elasticOut(t);
    case EaseType::EaseInOutElastic: return elasticInOut(t);

    case EaseType::Punch: return punch(1.0f, t);
  }
  // Reached only by a value outside the enumerators, which then runs as linear.
  return t;
}

std::optional<EaseType> easeTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (detail::sameNameIgnoringCase(kNames[i], name)) return static_cast<EaseType>(i);
  return std::nullopt;
}

std::string_view easeTypeName(EaseType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kNames.size() ? kNames[i] : std::string_view("linear");
}

}  // namespace engine
