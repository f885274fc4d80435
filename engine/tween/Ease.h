#pragma once
// Ease curves of the tweening facility: how a tween's progress (0..1 of its time) maps to the
// share of the way it has gone (0 at the start, 1 at the end; back, elastic and spring curves
// overshoot, punch comes back to 0).
//
// The curves are the standard ones game tweens use (Penner's equations with their exact end
// points, plus spring and punch), named as scene data writes them: "easeOutQuad",
// "easeInOutCubic", "easeInOutBack", "easeInOutBounce", "linear", "spring", "punch", ...

#include <optional>
#include <string_view>

namespace engine {

enum class EaseType {
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInCubic,
  EaseOutCubic,
  EaseInOutCubic,
  EaseInQuart,
  EaseOutQuart,
  EaseInOutQuart,
  EaseInQuint,
  EaseOutQuint,
  EaseInOutQuint,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
  EaseInCirc,
  EaseOutCirc,
  EaseInOutCirc,
  Linear,
  Spring,
  EaseInBounce,
  EaseOutBounce,
  EaseInOutBounce,
  EaseInBack,
  EaseOutBack,
  EaseInOutBack,
  EaseInElastic,
  EaseOutElastic,
  EaseInOutElastic,
  Punch,
};

// The eased share at progress t (clamped to 0..1).
float ease(EaseType type, float t);

// The punch curve: a jolt of `amplitude` that swings back and dies out, 0 at t = 0 and t = 1.
float punch(float amplitude, float t);

// "easeInOutBack" <-> EaseType::EaseInOutBack. Names are matched ignoring case;
// an unknown name gives nothing (the caller logs and picks its default).
std::optional<EaseType> easeTypeFromName(std::string_view name);
std::string_view easeTypeName(EaseType type);

}  // namespace engine
