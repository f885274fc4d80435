// Pictures of the ride's art, drawn for real and written to the build folder for a look.

#include "ArtScene.h"
#include "content/models/Bicycle.h"
#include "content/models/Traffic.h"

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

TEST_F(ArtRenderTest, TrafficInARow) {
  float x = -9.0f;
  for (const VehicleLook& look : trafficLooks()) {
    VehicleModel v = buildVehicle(world(), kit, look);
    x += v.size.x * 0.5f + 0.8f;
    v.root->transform().setPosition({x, 0, 0});
    x += v.size.x * 0.5f;
  }
  camera({-4.0f, 5.0f, 17.0f}, {1.0f, 1.0f, 0}, 50.0f);
  auto picture = shoot("content_art_traffic");
  EXPECT_GT(coverage(*picture), 0.1f);
}

}  // namespace
}  // namespace content::test
