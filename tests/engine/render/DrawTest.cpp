// Frames drawn for real: colour, culling, batching, lamps, fog and the sky.

#include <cmath>

#include "RenderFixture.h"

namespace engine::test {
namespace {

using DrawTest = RenderFixture;

TEST_F(DrawTest, RedCubeInFrontOfTheCameraIsRedAtTheCentre) {
  addCamera();
  addBox(Vec3(0, 0, 0), std::make_shared<Material>(Color::red(), Shading::Unlit));
  auto image = frame();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(near(centre(*image), Color::red()));
  EXPECT_TRUE(near(image->pixel(2, 2), Color::black())) << "the corner shows the background";
  EXPECT_EQ(renderer->stats().drawCalls, 1);
}

}  // namespace
}  // namespace engine::test
