// Pictures of the ride's art, drawn for real and written to the build folder for a look.

#include "ArtScene.h"
#include "content/models/Bicycle.h"
#include "content/models/Environment.h"
#include "content/models/Pickups.h"
#include "content/models/Traffic.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"

namespace content::test {
namespace {

using ArtRenderTest = ArtScene;

// Builds models with the stage's kit, places them, aims a camera and writes one drawn frame as a
// picture. The automatic check is the share of pixels that differ from the stage's background,
// with a minimum suited to how much of the view each subject fills. It notices models that are
// missing or out of view, but not a wrong shape or colour, which is left to the person who looks
// at the picture. The last test repeats this for every environment, with a whole ride assembled
// from the same builders.
TEST_F(ArtRenderTest, BicyclesSideBySide) {
  const auto looks = bicycleLooks();
  for (std::size_t i = 0; i < looks.size(); ++i) {
    BicycleModel bike = buildBicycle(world(), kit, looks[i]);
    // Spaced 2.2 apart around the second bicycle, which stands at the origin where the camera
    // looks.
    bike.root->transform().setPosition({(static_cast<float>(i) - 1.0f) * 2.2f, 0, 0});
    bike.root->transform().setEulerAngles({0, -60, 0});
    for (engine::Object* lamp : {bike.siren, bike.leftIndicator, bike.rightIndicator, bike.breakLights})
      lamp->setActive(false);
  }
  camera({4.5f, 2.2f, 3.5f}, {0, 0.8f, 0}, 45.0f);
  auto picture = shoot("content_art_bicycles");
  EXPECT_GT(coverage(*picture), 0.08f);
}

TEST_F(ArtRenderTest, TrafficInARow) {
  float x = -9.0f;
  for (const VehicleLook& look : trafficLooks()) {
    VehicleModel v = buildVehicle(world(), kit, look);
    // x is the right edge of the previous vehicle. Adding half the width before and after placing
    // keeps a gap of 0.8 whatever the sizes: widths 2 and 3 put the centres at -7.2 and -3.9, with
    // facing edges at -6.2 and -5.4.
    x += v.size.x * 0.5f + 0.8f;
    v.root->transform().setPosition({x, 0, 0});
    x += v.size.x * 0.5f;
  }
  camera({-3.0f, 3.5f, -14.0f}, {0.5f, 1.2f, 0}, 55.0f);
  auto picture = shoot("content_art_traffic");
  EXPECT_GT(coverage(*picture), 0.1f);
}

TEST_F(ArtRenderTest, RoadsidePropsAndPickups) {
  const PropKind kinds[] = {
      PropKind::RoundTree, PropKind::PoplarTree, PropKind::Pine,       PropKind::SnowyPine, PropKind::Bush,
      PropKind::Rock,      PropKind::SnowyRock,  PropKind::StreetLamp, PropKind::Snowman,   PropKind::Fence};
  float x = -16.0f;
  for (PropKind kind : kinds) {
    engine::Object& prop = buildProp(world(), kit, kind);
    prop.transform().setPosition({x, 0, 6});
    // Ten props at this step run from x = -16 to 16.4, roughly centred before the camera.
    x += 3.6f;
  }
  for (int i = 0; i < 3; ++i) {
    engine::Object& house = buildProp(world(), kit, PropKind::Building, nullptr, i);
    // The houses stand 20 behind the row of props, at x = -14, 0 and 14, and the pickups go in
    // front of both.
    house.transform().setPosition({-14.0f + 14.0f * static_cast<float>(i), 0, 26});
  }
  buildCoin(world(), kit).transform().setPosition({-1.2f, kCoinHeight, -2});
  buildMagnet(world(), kit).transform().setPosition({0.0f, kPickupHeight, -2});
  buildNitrousCan(world(), kit).transform().setPosition({1.2f, kPickupHeight, -2});
  camera({0, 5.0f, -9.0f}, {0, 2.5f, 8}, 70.0f);
  auto picture = shoot("content_art_props");
  EXPECT_GT(coverage(*picture), 0.2f);
}

TEST_F(ArtRenderTest, PickupsCloseUp) {
  buildCoin(world(), kit).transform().setPosition({-0.9f, 1.0f, 0});
  buildMagnet(world(), kit).transform().setPosition({0.0f, 1.0f, 0});
  buildNitrousCan(world(), kit).transform().setPosition({0.9f, 1.0f, 0});
  camera({0, 1.4f, -3.0f}, {0, 1.0f, 0}, 40.0f);
  auto picture = shoot("content_art_pickups");
  EXPECT_GT(coverage(*picture), 0.08f);
}

TEST_F(ArtRenderTest, HandlebarViewThroughTheBicyclesOwnCamera) {
  BicycleModel bike = buildBicycle(world(), kit, cityBikeLook());
  engine::Object& ground = world().createObject("Ground");
  attachModel(ground, kit.model("Test/Ground", [](ModelBuilder& b) {
    b.add(engine::meshes::plane(20, 40), place(engine::Vec3(0, 0, 10)), colors::grass);
  }));
  for (engine::Object* lamp : {bike.siren, bike.leftIndicator}) lamp->setActive(false);
  bike.handlebarView->setActive(true);  // as the camera button does
  // The picture comes from the bicycle's camera, so the stage's camera helper is not called and
  // the sun keeps the angle it got in SetUp.
  auto* cam = bike.handlebarCamera->getComponent<engine::Camera>();
  // coverage compares with kBackground, so with another clear colour even an empty view would
  // count as filled.
  cam->backgroundColor = kBackground;
  auto picture = shoot("content_art_handlebar_view");
  EXPECT_GT(coverage(*picture), 0.3f);
}

TEST_F(ArtRenderTest, BicycleSideOn) {
  BicycleModel bike = buildBicycle(world(), kit, roadBikeLook());
  bike.effect->setActive(true);
  // A third of a second of game time lets the effect develop before shoot draws its own frame.
  for (int i = 0; i < 20; ++i) engine->frame(1.0f / 60.0f);
  camera({-3.2f, 1.0f, 0.2f}, {0, 0.8f, 0.0f}, 40.0f);
  auto picture = shoot("content_art_bicycle_side");
  EXPECT_GT(coverage(*picture), 0.06f);
}

TEST_F(ArtRenderTest, TunnelMouthOverTheRoad) {
  const EnvironmentLook look = countrysideLook();
  const RoadLayout layout{.lanes = 4, .laneWidth = 3.0f, .length = 200.0f};
  RoadBlockModel block = buildRoadBlock(world(), kit, look.road, layout);
  // The block starts behind the camera, which stands at z = 0, and the tunnel is placed 25 ahead
  // of it, so the road leads from under the viewer into the mouth.
  block.root->transform().setPosition({0, 0, -20});
  buildTunnel(world(), kit, layout, 60.0f, look.tunnelHill).root->transform().setPosition({0, 0, 25});
  camera({-5.0f, 4.0f, 0.0f}, {0, 3.0f, 25}, 60.0f);
  auto picture = shoot("content_art_tunnel");
  EXPECT_GT(coverage(*picture), 0.5f);
}

// The ride as the follow camera sees it: road, roadside, sky, the bicycle, traffic and coins.
class EnvironmentRenderTest : public ArtScene, public ::testing::WithParamInterface<EnvironmentLook> {};

TEST_P(EnvironmentRenderTest, TheRideSeenFromBehindTheBicycle) {
  // The stage's own sun and ambient light step aside for the environment's.
  world().find("Sun")->setActive(false);
  world().find("Look")->setActive(false);
  const EnvironmentLook& look = GetParam();
  const RoadLayout layout{.lanes = 4, .laneWidth = 3.0f, .length = 200.0f};
  buildEnvironment(world(), kit, look);
  for (int i = 0; i < 2; ++i) {
    RoadBlockModel block = buildRoadBlock(world(), kit, look.road, layout);
    // The step equals the layout's length, putting the blocks at -20 and 180 so that they join
    // without a gap or overlap. Change both together.
    block.root->transform().setPosition({0, 0, -20.0f + 200.0f * static_cast<float>(i)});
    dressRoadBlock(world(), kit, look, layout, static_cast<std::uint32_t>(i + 1),
                   block.root ? &block.root->transform() : nullptr);
  }
  TunnelModel tunnel = buildTunnel(world(), kit, layout, 60.0f, look.tunnelHill);
  tunnel.root->transform().setPosition({0, 0, 150});

  BicycleModel bike = buildBicycle(world(), kit, roadBikeLook());
  bike.root->transform().setPosition({layout.laneCentre(1), 0, 0});
  // As the ride starts: lamps off but the brake light.
  for (engine::Object* lamp : {bike.headLights, bike.siren, bike.leftIndicator, bike.rightIndicator})
    lamp->setActive(false);
  const VehicleLook cars[] = {redCarLook(), busLook(), yellowTaxiLook()};
  // Lane numbers share a float declaration with the distances, hence the cast below. Lanes 2, 0
  // and 3 leave lane 1 to the bicycle and the coins.
  const float carLane[] = {2, 0, 3}, carZ[] = {14, 34, 26};
  for (int i = 0; i < 3; ++i) {
    VehicleModel v = buildVehicle(world(), kit, cars[i]);
    v.root->transform().setPosition({layout.laneCentre(static_cast<int>(carLane[i])), 0, carZ[i]});
  }
  const auto coins = coinZigzag(10, 2.5f, 1.5f);
  CoinGroupModel group = buildCoinGroup(world(), kit, coins);
  group.root->transform().setPosition({layout.laneCentre(1), 0, 8});
  buildMagnet(world(), kit).transform().setPosition({layout.laneCentre(2), kPickupHeight, 40});
  buildNitrousCan(world(), kit).transform().setPosition({layout.laneCentre(1), kPickupHeight, 44});

  // Both points are offsets from the bicycle, so the view moves with it if its lane changes. The
  // camera looks slightly down, dropping 1.4 over 13 units.
  engine::Camera& cam = camera(bike.root->transform().position() + engine::Vec3(0, 2.6f, -5.0f),
                               bike.root->transform().position() + engine::Vec3(0, 1.2f, 8.0f), 60.0f);
  // Replaces the plain colour that the camera helper sets. The sky then counts as covered too,
  // which is why the minimum can be as high as 0.9.
  cam.clearFlags = engine::ClearMode::Skybox;
  cam.farClipPlane = 1500.0f;
  // The environment's name is part of the file name, so the runs do not overwrite each other's
  // pictures.
  auto picture = shoot("content_art_ride_" + look.name);
  EXPECT_GT(coverage(*picture), 0.9f) << "the ride fills the picture";
}

// The names become part of the test names, so googletest needs them to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Environments, EnvironmentRenderTest, ::testing::ValuesIn(environmentLooks()),
                         [](const auto& env) { return env.param.name; });

}  // namespace
}  // namespace content::test
