/*
 * Tests a frustum looking along +z from the origin against boxes, then casts rays through screen
 * points and checks where they start and point.
 */
#include <gtest/gtest.h>

#include "engine/math/ViewFrustum.h"

namespace {

using engine::Vec3;

TEST(ViewFrustum, PlanesAndBoundsAgree) {
  // With a 90 degree view and aspect 1 the side planes lie where |x| equals z, so at depth 10 the
  // right edge is at x = 10.
  const auto f =
      engine::ViewFrustum::perspective(Vec3(0.0f), engine::identityRotation(), 90.0f, 1.0f, 1.0f, 50.0f);
  EXPECT_TRUE(f.intersects({Vec3(0, 0, 10), Vec3(1.0f)}));
  EXPECT_TRUE(f.intersects({Vec3(10.5f, 0, 10), Vec3(1.0f)})) << "straddles the right plane";
  EXPECT_FALSE(f.intersects({Vec3(13, 0, 10), Vec3(1.0f)}));
  EXPECT_FALSE(f.intersects({Vec3(0, 0, -3), Vec3(1.0f)})) << "behind";
  EXPECT_FALSE(f.intersects({Vec3(0, 0, 60), Vec3(1.0f)})) << "beyond the far plane";
  const engine::Ray centre = engine::rayFromScreenPoint(f, engine::Vec2(50, 50), engine::Vec2(100, 100));
  EXPECT_NEAR(glm::length(centre.direction - engine::axis::forward), 0.0f, 1e-5f);
  EXPECT_NEAR(centre.origin.z, 1.0f, 1e-5f) << "starts on the near plane";
  // Screen y counts from the bottom, so (100, 100) is the top right corner, which at 90 degrees
  // points equally along x, y and z.
  const engine::Ray corner = engine::rayFromScreenPoint(f, engine::Vec2(100, 100), engine::Vec2(100, 100));
  EXPECT_NEAR(glm::length(corner.direction - glm::normalize(Vec3(1, 1, 1))), 0.0f, 1e-5f);
}

}  // namespace
