/*
 * Compares the positions seen after each frame for bodies with and without interpolation, when
 * frames are shorter than physics steps. One helper records a falling box frame by frame for the
 * comparison; a separate test moves an interpolated body by hand and checks that the new place
 * takes effect at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

struct Interpolation : engine::test::PhysicsTest {
  // Frames of 0.015 s against steps of 0.02 s: some frames have no step at all.
  std::vector<float> heights(bool interpolate);
};

std::vector<float> Interpolation::heights(bool interpolate) {
  engine::Engine& e = engine;
  engine::Object& o = box(interpolate ? "smooth" : "plain", {0, 100, 0}, engine::Vec3(1.0f), true);
  auto* body = o.getComponent<engine::RigidBody>();
  body->setInterpolate(interpolate);
  body->setVelocity({0, -10, 0});
  body->setUseGravity(false);
  std::vector<float> ys;
  // Forty frames make 0.6 s, or about 30 steps, so roughly one frame in four has none.
  for (int i = 0; i < 40; ++i) {
    e.frame(0.015f);
    ys.push_back(o.transform().position().y);
  }
  return ys;
}

TEST_F(Interpolation, AnInterpolatedBodyMovesEveryFrameAndAPlainOneInSteps) {
  const auto plain = heights(false);
  // Both boxes share one engine; the plain one has fallen about 6 m by now, clear of the new box's
  // starting place.
  const auto smooth = heights(true);
  int plainStill = 0, smoothStill = 0;
  for (std::size_t i = 10; i < plain.size(); ++i) {
    plainStill += plain[i] == plain[i - 1];
    smoothStill += smooth[i] == smooth[i - 1];
    EXPECT_LT(smooth[i], smooth[i - 1] + 1e-4f) << "always falling, never back up";
  }
  EXPECT_GT(plainStill, 3) << "frames without a step leave a plain body where it was";
  EXPECT_EQ(smoothStill, 0);
  // A step behind, at most: the drawn pose trails the simulated one by under one step's travel.
  EXPECT_NEAR(smooth.back(), plain.back(), 10.0f * engine::Time::kFixedStep + 1e-3f);
}

TEST_F(Interpolation, APlacementByTheGameHoldsAtOnce) {
  engine::Object& o = box("placed", {0, 50, 0}, engine::Vec3(1.0f), true);
  auto* body = o.getComponent<engine::RigidBody>();
  body->setInterpolate(true);
  body->setUseGravity(false);
  body->setVelocity({0, -10, 0});
  for (int i = 0; i < 10; ++i) engine.frame(0.015f);
  // The body is near y = 48.5 by now, so blending from the old pose would show up well above 20.
  o.transform().setPosition({5, 20, 0});
  engine.frame(0.015f);
  EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-4f);
  EXPECT_LE(o.transform().position().y, 20.0f + 1e-4f);
  EXPECT_GT(o.transform().position().y, 19.0f) << "no glide back from where it was";
}

}  // namespace
