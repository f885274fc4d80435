/*
 * Checks the bicycle's static rule functions as plain calls on numbers, with no engine or scene
 * set up.
 */
#include <gtest/gtest.h>

#include "bicycle/bicycle_code.h"

namespace {

using bicycle::bicycle_code;

// Counted in tenths, the two ties are 2.5, which goes down to 2, and 3.5, which goes up to 4. The
// -1 m/s case shows that the sign is dropped.
TEST(BicycleRules, PublishedSpeedIsKmhToATenthWithTiesToEven) {
  const struct {
    float metresPerSecond, kmh;
  } cases[] = {{1.0f, 3.6f},         {-1.0f, 3.6f}, {0.25f / 3.6f, 0.2f},
               {0.35f / 3.6f, 0.4f}, {0.0f, 0.0f},  {10.0f, 36.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(bicycle_code::speedKmh(c.metresPerSecond), c.kmh, 1e-4f) << c.metresPerSecond;
}

// 50 km/h lies halfway between the ends: 20 - 19 * 0.5 = 10.5 degrees. Speeds below 0 or above 100
// hold the end values.
TEST(BicycleRules, SteeringLimitNarrowsWithSpeed) {
  const struct {
    float kmh, degrees;
  } cases[] = {{-5.0f, 20.0f}, {0.0f, 20.0f}, {50.0f, 10.5f}, {100.0f, 1.0f}, {180.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_NEAR(bicycle_code::steeringLimit(c.kmh), c.degrees, 1e-4f) << c.kmh;
}

// With these inputs the torque is -0.5 * 60 * 0.8 = -24 at standstill and reaches zero at a speed
// of 60 * 0.8 / 100 = 0.48.
TEST(BicycleRules, ReverseTorquePullsBackAtStandstillAndFadesToZero) {
  const float legs = 60.0f, vertical = 0.8f;
  EXPECT_FLOAT_EQ(bicycle_code::reverseTorque(legs, vertical, 0.0f), -0.5f * legs * vertical);
  EXPECT_NEAR(bicycle_code::reverseTorque(legs, vertical, legs * vertical / 100.0f), 0.0f, 1e-4f);
}

// A roll of 345 is 15 degrees to the other side, so both rows expect the same raise.
TEST(BicycleRules, WheelieDropsTheCentreOfMassWithSpeedAndLean) {
  const struct {
    float roll, kmh, raise;
  } cases[] = {{0.0f, 0.0f, 0.0f},    {0.0f, 30.0f, 0.1f},   {15.0f, 30.0f, 0.5f},
               {345.0f, 30.0f, 0.5f}, {180.0f, 30.0f, 0.1f}, {3.0f, 30.0f, 0.1f}};
  for (const auto& c : cases)
    EXPECT_NEAR(bicycle_code::wheelieRaise(c.roll, c.kmh), c.raise, 1e-5f) << c.roll << " " << c.kmh;
}

TEST(BicycleRules, CrashWindowsIncludeTheirEnds) {
  EXPECT_TRUE(bicycle_code::inWindow(65.0f, 65.0f, 295.0f));
  EXPECT_TRUE(bicycle_code::inWindow(295.0f, 65.0f, 295.0f));
  EXPECT_FALSE(bicycle_code::inWindow(30.0f, 65.0f, 295.0f));
  EXPECT_FALSE(bicycle_code::inWindow(330.0f, 65.0f, 295.0f));
}

}  // namespace
