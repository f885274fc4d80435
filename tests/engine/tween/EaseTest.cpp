/*
 * Compares the easing curves with values worked out by hand, then checks properties shared by the
 * curves: where they start and end, and how progress outside 0 to 1 is treated. The last test
 * covers the names of curves and loop types, in both directions for the curves. The loops over
 * curves walk the enum by number from zero to Punch.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace {

using engine::EaseType;

// One sample of a curve. The split curves join two scaled halves: EaseInOutQuad at 0.25 is 2 *
// 0.25 * 0.25 = 0.125. Bounce at 0.5 is 7.5625 * (0.5 - 6/11)^2 + 0.75 = 0.765625 going out, and 1
// minus that, 0.234375, going in.
struct EasePoint {
  EaseType type;
  float t;
  float expected;  // worked out by hand from the textbook formula
};

// Key points of each curve: a quarter, half and three quarters of the way.
const EasePoint kPoints[] = {
    {EaseType::Linear, 0.25f, 0.25f},
    {EaseType::EaseInQuad, 0.5f, 0.25f},
    {EaseType::EaseOutQuad, 0.5f, 0.75f},
    {EaseType::EaseInOutQuad, 0.25f, 0.125f},
    {EaseType::EaseInOutQuad, 0.75f, 0.875f},
    {EaseType::EaseInCubic, 0.5f, 0.125f},
    {EaseType::EaseOutCubic, 0.5f, 0.875f},
    {EaseType::EaseInOutCubic, 0.25f, 0.0625f},
    {EaseType::EaseInOutCubic, 0.75f, 0.9375f},
    {EaseType::EaseInQuart, 0.5f, 0.0625f},
    {EaseType::EaseOutQuart, 0.5f, 0.9375f},
    {EaseType::EaseInOutQuart, 0.25f, 0.03125f},
    {EaseType::EaseInQuint, 0.5f, 0.03125f},
    {EaseType::EaseOutQuint, 0.5f, 0.96875f},
    {EaseType::EaseInOutQuint, 0.75f, 0.984375f},
    {EaseType::EaseInSine, 0.5f, 0.29289322f},   // 1 - cos(pi/4)
    {EaseType::EaseOutSine, 0.5f, 0.70710678f},  // sin(pi/4)
    {EaseType::EaseInOutSine, 0.25f, 0.14644661f},
    {EaseType::EaseInExpo, 0.5f, 0.03125f},  // 2^-5
    {EaseType::EaseOutExpo, 0.5f, 0.96875f},
    {EaseType::EaseInOutExpo, 0.25f, 0.015625f},
    {EaseType::EaseInCirc, 0.5f, 0.13397460f},  // 1 - sqrt(3/4)
    {EaseType::EaseOutCirc, 0.5f, 0.86602540f},
    {EaseType::EaseInOutCirc, 0.75f, 0.93301270f},
    {EaseType::EaseOutBounce, 0.5f, 0.765625f},
    {EaseType::EaseInBounce, 0.5f, 0.234375f},
    {EaseType::EaseInOutBounce, 0.25f, 0.1171875f},
    {EaseType::EaseInOutBounce, 0.75f, 0.8828125f},
    {EaseType::EaseInBack, 0.5f, -0.0876975f},  // s = 1.70158
    {EaseType::EaseOutBack, 0.5f, 1.0876975f},
    {EaseType::EaseInOutBack, 0.25f, -0.0996818f},  // s = 1.70158 * 1.525
    {EaseType::EaseInOutBack, 0.75f, 1.0996818f},
    {EaseType::EaseInElastic, 0.5f, -0.015625f},  // period 0.3
    {EaseType::EaseOutElastic, 0.5f, 1.015625f},
    {EaseType::EaseInOutElastic, 0.25f, 0.0119694f},  // period 0.45
    {EaseType::Spring, 0.5f, 1.0510158f},
    {EaseType::Punch, 0.5f, -0.0270633f},  // 2^-5 sin(pi / 0.3)
};

// The tolerance leaves room for float rounding in the sines and powers and for the rounded table
// values.
TEST(Ease, KeyPointsMatchTheStandardFormulas) {
  for (const auto& p : kPoints)
    EXPECT_NEAR(engine::ease(p.type, p.t), p.expected, 2e-5f)
        << engine::easeTypeName(p.type) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExceptPunch) {
  // Relies on Punch being the last enumerator and on values without gaps. A curve added after
  // Punch would be left out here and in the name test.
  for (int i = 0; i <= static_cast<int>(EaseType::Punch); ++i) {
    const auto type = static_cast<EaseType>(i);
    EXPECT_EQ(engine::ease(type, 0.0f), 0.0f) << engine::easeTypeName(type);
    EXPECT_NEAR(engine::ease(type, 1.0f), type == EaseType::Punch ? 0.0f : 1.0f, 1e-6f)
        << engine::easeTypeName(type);
  }
}

TEST(Ease, ProgressOutsideTheWayIsClamped) {
  // Without clamping, the formula 1 - (1 - t)^2 would give -1.25 here, and 0 for a progress of 2,
  // throwing a finished tween back to its start.
  EXPECT_EQ(engine::ease(EaseType::EaseOutQuad, -0.5f), 0.0f);
  EXPECT_FLOAT_EQ(engine::ease(EaseType::EaseOutQuad, 2.0f), 1.0f);
}

TEST(Ease, NamesAsSceneDataWritesThem) {
  EXPECT_EQ(engine::easeTypeFromName("easeOutQuad"), EaseType::EaseOutQuad);
  EXPECT_EQ(engine::easeTypeFromName("easeInOutCubic"), EaseType::EaseInOutCubic);
  // Upper and lower case do not matter when a name is looked up.
  EXPECT_EQ(engine::easeTypeFromName("EASEINOUTBACK"), EaseType::EaseInOutBack);
  EXPECT_EQ(engine::easeTypeFromName("easeInOutBounce"), EaseType::EaseInOutBounce);
  // An unknown or empty name gives no value instead of a default curve, so the caller decides what
  // to use.
  EXPECT_EQ(engine::easeTypeFromName("easeOutSlowly"), std::nullopt);
  EXPECT_EQ(engine::easeTypeFromName(""), std::nullopt);
  for (int i = 0; i <= static_cast<int>(EaseType::Punch); ++i) {
    const auto type = static_cast<EaseType>(i);
    // Each name must lead back to its own curve, which also rules out two curves sharing a name.
    EXPECT_EQ(engine::easeTypeFromName(engine::easeTypeName(type)), type);
  }
  EXPECT_EQ(engine::loopTypeFromName("pingpong"), engine::LoopType::PingPong);
  EXPECT_EQ(engine::loopTypeFromName("loop"), engine::LoopType::Loop);
  EXPECT_EQ(engine::loopTypeFromName("none"), engine::LoopType::None);
  EXPECT_EQ(engine::loopTypeFromName("bounce"), std::nullopt);
}

}  // namespace
