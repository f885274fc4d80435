// Traffic vehicles: wheels by name on the ground, sizes of their kind, heavy ones marked.

#include <gtest/gtest.h>

#include "content/models/Traffic.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace content::test {
namespace {

class TrafficTest : public ::testing::TestWithParam<VehicleLook> {
 protected:
  engine::Engine engine;
  ArtKit kit;
};

TEST_P(TrafficTest, WheelsByNameOnTheGroundAndASizeOfItsKind) {
  const VehicleLook& look = GetParam();
  const VehicleModel v = buildVehicle(engine.world(), kit, look);
  EXPECT_EQ(v.root->name(), look.name);
  // Four is the minimum, not the exact number, so longer vehicles may have more axles. It also
  // makes the front() call below valid.
  ASSERT_GE(v.wheels.size(), 4u);
  for (engine::Object* w : v.wheels) {
    // rfind with position 0 tests for a prefix: a name such as "WheelA" gives 0, while
    // "FrontWheel" gives npos and fails.
    EXPECT_EQ(w->name().rfind("Wheel", 0), 0u) << w->name();
    EXPECT_EQ(&w->transform().parent()->object(), v.root);
    EXPECT_NEAR(w->transform().localPosition().y, v.wheelRadius, 1e-5f);
    EXPECT_NE(w->getComponent<engine::MeshRenderer>(), nullptr);
  }
  EXPECT_GT(v.wheels.front()->transform().localPosition().z, 0.0f) << "front wheels first, facing +z";
  EXPECT_EQ(v.heavy, look.kind == VehicleKind::Truck || look.kind == VehicleKind::Bus);
  // Heavy vehicles must be 8 to 12 long and the others 3.5 to 5.5, so the ranges do not overlap
  // and a wrong heavy flag shows up as a wrong length.
  const float minLength = v.heavy ? 8.0f : 3.5f, maxLength = v.heavy ? 12.0f : 5.5f;
  EXPECT_GT(v.size.z, minLength);
  EXPECT_LT(v.size.z, maxLength);
  EXPECT_GT(v.size.x, 1.6f);
  EXPECT_LT(v.size.x, 2.7f);
  // The body lies inside the stated box.
  const engine::Bounds body = v.body->getComponent<engine::MeshRenderer>()->worldBounds();
  const engine::Vec3 lo = v.centre - v.size * 0.5f, hi = v.centre + v.size * 0.5f;
  for (int a = 0; a < 3; ++a) {
    // Axes 0, 1 and 2 are x, y and z, and the body may stick out of the box by at most 0.05 on
    // each side.
    EXPECT_GE(body.min()[a], lo[a] - 0.05f) << a;
    EXPECT_LE(body.max()[a], hi[a] + 0.05f) << a;
  }
}

INSTANTIATE_TEST_SUITE_P(Looks, TrafficTest, ::testing::ValuesIn(trafficLooks()),
                         [](const auto& look) { return look.param.name; });

}  // namespace
}  // namespace content::test
