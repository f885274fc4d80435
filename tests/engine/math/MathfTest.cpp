/*
 * Pins the scalar, angle and rotation helpers at the points where they clamp, wrap or choose a
 * direction; angles are in degrees.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

namespace {

namespace m = engine::mathf;

TEST(Mathf, GameHelpersBehaveAsUsual) {
  EXPECT_FLOAT_EQ(m::moveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(m::moveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_FLOAT_EQ(m::deltaAngle(350.0f, 10.0f), 20.0f);
  EXPECT_FLOAT_EQ(m::deltaAngle(10.0f, 350.0f), -20.0f);
  // The short way from 350 to 10 is +20, so halfway is 360; the result is not wrapped back to 0.
  EXPECT_FLOAT_EQ(m::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(m::moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(m::smoothStep(0.0f, 1.0f, 0.5f), 0.5f);
  // A factor of 2 is clamped to 1, so the result stops at the end value, as with lerp below.
  EXPECT_FLOAT_EQ(m::smoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(m::pingPong(0.5f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(m::pingPong(1.5f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(m::pingPong(2.25f, 1.0f), 0.25f);
  EXPECT_FLOAT_EQ(m::lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(m::inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  // Negative input wraps upwards into the range, where a plain fmod would leave -1.
  EXPECT_FLOAT_EQ(m::repeat(-1.0f, 360.0f), 359.0f);
}

TEST(Mathf, RotationsInterpolateTheShortWay) {
  const engine::Quat a = m::angleAxis(10.0f, engine::axis::up);
  const engine::Quat b = m::angleAxis(350.0f, engine::axis::up);
  EXPECT_NEAR(m::angle(a, b), 20.0f, 1e-3f);
  const engine::Quat mid = m::slerp(a, b, 0.5f);
  // The two turns lie 20 degrees apart across zero, so their midpoint is no turn at all; the long
  // way round would give 180.
  EXPECT_NEAR(m::angle(mid, engine::identityRotation()), 0.0f, 1e-2f);
  const engine::Quat step = m::rotateTowards(a, b, 5.0f);
  EXPECT_NEAR(m::angle(a, step), 5.0f, 1e-2f);
  const engine::Quat look = m::lookRotation({1, 0, 0});
  const engine::Vec3 f = look * engine::axis::forward;
  EXPECT_NEAR(f.x, 1.0f, 1e-5f);
}

}  // namespace
