// Pictures of the ride's art, drawn for real and written to the build folder for a look.

#include "ArtScene.h"
#include "content/models/Bicycle.h"

namespace content::test {
namespace {

using ArtRenderTest = ArtScene;

TEST_F(ArtRenderTest, BicyclesSideBySide) {
  const auto looks = bicycleLooks();
  for (std::size_t i = 0; i < looks.size(); ++i) {
    BicycleModel bike = buildBicycle(world(), kit, looks[i]);
    bike.root->transform().setPosition({(static_cast<float>(i) - 1.0f) * 2.2f, 0, 0});
    bike.root->transform().setEulerAngles({0, -60, 0});
  }
  camera({4.5f, 2.2f, 3.5f}, {0, 0.8f, 0}, 45.0f);
  auto picture = shoot("content_art_bicycles");
  EXPECT_GT(coverage(*picture), 0.08f);
}

}  // namespace
}  // namespace content::test
