// The bicycles carry every part the ride looks up by name, in the places the ride expects.

#include <gtest/gtest.h>

#include "content/models/Bicycle.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"

namespace content::test {
namespace {

// GoogleTest constructs a new fixture for each test and each look, so the world and the kit's
// model and material counts carry nothing over from another case.
class BicycleTest : public ::testing::TestWithParam<BicycleLook> {
 protected:
  engine::Engine engine;
  ArtKit kit;
};

TEST_P(BicycleTest, HasTheNamedPartsTheRideDrives) {
  const BicycleModel bike = buildBicycle(engine.world(), kit, GetParam());
  engine::Transform& root = bike.root->transform();
  EXPECT_EQ(bike.root->name(), GetParam().name);
  ASSERT_NE(root.firstChild(), nullptr);
  // The view must be the first child as well as bear the name, so inserting another part before it
  // under the root fails here.
  EXPECT_EQ(root.firstChild()->object().name(), "HandlebarView");
  EXPECT_EQ(bike.handlebarView, &root.firstChild()->object());
  EXPECT_FALSE(bike.handlebarView->activeSelf()) << "shown only in the handlebar view";
  // The weather takes the view's first two children as its rain and snow, by place.
  for (std::size_t i : {0u, 1u}) {
    // child(i) goes by position, so the order counts: rain has to be child 0 and snow child 1.
    // Swapping them fails although both objects exist.
    engine::Transform* effect = bike.handlebarView->transform().child(i);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(&effect->object(), i == 0 ? bike.rain : bike.snow);
    EXPECT_NE(effect->object().getComponent<engine::ParticleEmitter>(), nullptr);
    EXPECT_FALSE(effect->object().activeSelf()) << "the weather shows it";
  }
  ASSERT_NE(bike.handlebarCamera, nullptr);
  auto* camera = bike.handlebarCamera->getComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  // The mask holds one bit per layer. If kRiderLayer were 8, the tested bit would be 256, and a
  // result of zero means this camera does not draw that layer.
  EXPECT_EQ(camera->cullingMask & (1u << kRiderLayer), 0u) << "the rider stays out of the handlebar view";
  EXPECT_EQ(bike.rider->layer(), kRiderLayer);

  // Each row ties a lookup path to the pointer the builder hands back. Padal, SpeedGadge and
  // RpmGadge follow the model's own object names, so respelling one here alone makes find() return
  // null.
  const struct {
    const char* path;
    engine::Object* part;
  } parts[] = {
      {"BackAnchor", bike.backAnchor},
      {"BackAnchor/BackWheel", bike.backWheel},
      {"BackAnchor/Padal", bike.pedal},
      {"BackAnchor/Steering", bike.steering},
      {"BackAnchor/Steering/FrontWheel", bike.frontWheel},
      {"BackAnchor/Steering/HeadLights", bike.headLights},
      {"BackAnchor/Steering/LeftIndicator", bike.leftIndicator},
      {"BackAnchor/Steering/RightIndicator", bike.rightIndicator},
      {"BackAnchor/Steering/Dashboard/SpeedGadge", bike.speedGauge},
      {"BackAnchor/Steering/Dashboard/RpmGadge", bike.rpmGauge},
      {"BackAnchor/Steering/Dashboard/SpeedText", bike.speedText},
      {"BackAnchor/BreakLights", bike.breakLights},
      {"BackAnchor/Siren", bike.siren},
      {"BackAnchor/Effect", bike.effect},
      {"BackAnchor/Rider", bike.rider},
  };
  for (const auto& p : parts) {
    engine::Transform* found = root.find(p.path);
    ASSERT_NE(found, nullptr) << p.path;
    // Comparing addresses, not names, catches a returned pointer that refers to some other object
    // than the one the path leads to.
    EXPECT_EQ(&found->object(), p.part) << p.path;
  }

  // Lamps: a spot lamp ahead, red at the back, amber indicators, a siren.
  ASSERT_NE(bike.headLights->getComponent<engine::Light>(), nullptr);
  EXPECT_EQ(bike.headLights->getComponent<engine::Light>()->type, engine::LightType::Spot);
  // For a unit vector, z above 0.9 keeps the beam within about 26 degrees of straight ahead along
  // +z.
  EXPECT_GT(bike.headLights->transform().forward().z, 0.9f);
  EXPECT_GT(bike.breakLights->getComponent<engine::Light>()->color.r, 0.9f);
  EXPECT_LT(bike.breakLights->getComponent<engine::Light>()->color.g, 0.2f);
  for (engine::Object* amber : {bike.leftIndicator, bike.rightIndicator, bike.siren})
    ASSERT_NE(amber->getComponent<engine::Light>(), nullptr) << amber->name();
  // With +z ahead, left is negative x. The bicycle is built at the world's origin, so world
  // positions can be compared with zero directly.
  EXPECT_LT(bike.leftIndicator->transform().position().x, 0.0f);
  EXPECT_GT(bike.rightIndicator->transform().position().x, 0.0f);
  // The front wheel is ahead of the back one, both on the ground.
  EXPECT_GT(bike.frontWheel->transform().position().z, bike.backWheel->transform().position().z + 0.8f);
  // A wheel that rests on the ground at y = 0 has its hub exactly one radius up.
  EXPECT_NEAR(bike.frontWheel->transform().position().y, GetParam().wheelRadius, 1e-4f);
  // The flame is ready but off.
  EXPECT_NE(bike.effect->getComponent<engine::ParticleEmitter>(), nullptr);
  EXPECT_FALSE(bike.effect->activeSelf());
  // Only one object's name contains "Effect": the ride takes the last such one.
  int effects = 0;
  // The effect object is switched off at this point, so a count of one also depends on the walk
  // taking in inactive objects.
  bike.root->visit(true, [&](engine::Object& o) {
    effects += o.name().find("Effect") != std::string::npos;
    return true;
  });
  EXPECT_EQ(effects, 1);
}

TEST_P(BicycleTest, SizeHoldsTheModelAndTheEyeIsAboveTheBars) {
  const BicycleModel bike = buildBicycle(engine.world(), kit, GetParam());
  // These ranges are wide enough for the different looks, yet they catch a model built at the
  // wrong scale.
  EXPECT_GT(bike.size.x, 0.4f);
  EXPECT_LT(bike.size.x, 1.0f);
  EXPECT_GT(bike.size.y, 1.4f);
  EXPECT_LT(bike.size.y, 2.1f);
  EXPECT_GT(bike.size.z, 1.5f);
  EXPECT_LT(bike.size.z, 2.2f);
  engine::Bounds all;
  bool first = true;
  for (auto* r : bike.root->getComponentsInChildren<engine::MeshRenderer>(true)) {
    const engine::Bounds b = r->worldBounds();
    // The first renderer's box replaces the default one. Merging into the default box instead
    // could stretch the result to a point where the bicycle has no mesh.
    if (first) all = b;
    all.encapsulate(b.min());
    all.encapsulate(b.max());
    first = false;
  }
  // The stated box reaches half its size either side of the centre, plus 0.02 of slack. With
  // centre y 0.9 and height 1.8, lo.y is -0.02 and hi.y is 1.82; the floor check below then allows
  // a further 0.01.
  const engine::Vec3 lo = bike.centre - bike.size * 0.5f - engine::Vec3(0.02f);
  const engine::Vec3 hi = bike.centre + bike.size * 0.5f + engine::Vec3(0.02f);
  EXPECT_GE(all.min().y, lo.y - 0.01f);
  EXPECT_LE(all.max().y, hi.y);
  EXPECT_GE(all.min().z, lo.z);
  EXPECT_LE(all.max().z, hi.z);
  EXPECT_GT(bike.handlebarEye.y, bike.steering->transform().position().y);
}

TEST_P(BicycleTest, TwoBicyclesOfOneLookShareMeshesAndMaterials) {
  const BicycleModel a = buildBicycle(engine.world(), kit, GetParam());
  // The counts are taken between the two builds, so whatever the second bicycle needs must already
  // be in the kit, or a count rises.
  const std::size_t models = kit.modelCount(), materials = kit.palette.materialCount();
  const BicycleModel b = buildBicycle(engine.world(), kit, GetParam());
  EXPECT_EQ(kit.modelCount(), models);
  EXPECT_EQ(kit.palette.materialCount(), materials);
  // One bicycle's back wheel is compared with the other's front wheel, which shows sharing between
  // bicycles and between the two wheels at once.
  EXPECT_EQ(a.backWheel->getComponent<engine::MeshRenderer>()->mesh,
            b.frontWheel->getComponent<engine::MeshRenderer>()->mesh);
}

// The look's name becomes part of the test name, so it must be unique and hold only characters
// GoogleTest accepts there, which excludes spaces.
INSTANTIATE_TEST_SUITE_P(Looks, BicycleTest, ::testing::ValuesIn(bicycleLooks()),
                         [](const auto& look) { return look.param.name; });

}  // namespace
}  // namespace content::test
