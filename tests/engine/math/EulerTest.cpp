#include <gtest/gtest.h>

#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"

namespace {

using engine::Vec3;

void expectVec(const Vec3& a, const Vec3& b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Euler, RoundTripsAndReadsBackInZeroTo360) {
  struct Case {
    Vec3 in;
    Vec3 out;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},           {{10, 20, 30}, {10, 20, 30}}, {{0, -90, 0}, {0, 270, 0}},
      {{-10, 0, 0}, {350, 0, 0}},       {{0, 0, -45}, {0, 0, 315}},   {{45, 370, 720}, {45, 10, 0}},
      {{80, 200, 300}, {80, 200, 300}},
  };
  for (const Case& c : cases) {
    const Vec3 back = engine::eulerFromQuat(engine::quatFromEuler(c.in));
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    expectVec(back, c.out);
    for (float v : {back.x, back.y, back.z}) {
      EXPECT_GE(v, 0.0f);
      EXPECT_LT(v, 360.0f);
    }
  }
}

TEST(Euler, AppliesZThenXThenY) {
  // z 90 takes right to up; x 90 then takes up to forward; y 90 takes forward to right.
  const engine::Quat q = engine::quatFromEuler(90, 90, 90);
  expectVec(q * engine::axis::right, {1, 0, 0}, 1e-5f);
  // Left-handed, y up: turning 90 degrees about y faces forward along +x.
  expectVec(engine::quatFromEuler(0, 90, 0) * engine::axis::forward, {1, 0, 0}, 1e-5f);
  // x 90 tips forward down: +z goes to -y.
  expectVec(engine::quatFromEuler(90, 0, 0) * engine::axis::forward, {0, -1, 0}, 1e-5f);
}

TEST(Euler, GimbalLockStillRebuildsTheSameRotation) {
  const engine::Quat q = engine::quatFromEuler(90, 30, 10);
  const engine::Quat back = engine::quatFromEuler(engine::eulerFromQuat(q));
  EXPECT_LT(engine::mathf::angle(q, back), 0.05f);
}

}  // namespace
