// Road blocks, tunnels, roadside props, pickups and coin layouts, and the environments.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/models/Environment.h"
#include "content/models/Pickups.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace content::test {
namespace {

// The kit is shared by everything one test builds, which is what lets the tests compare meshes
// between two builds. A new test starts with a new kit and world.
class SceneryTest : public ::testing::Test {
 protected:
  engine::World& world() { return engine.world(); }
  engine::Engine engine;
  ArtKit kit;
};

// A plain mean of the three channels, with no weighting for the eye. Below, values above 0.8 count
// as paint and values under 0.45 as bare road.
float brightness(engine::Color c) { return (c.r + c.g + c.b) / 3.0f; }

TEST_F(SceneryTest, RoadTextureHasItsLinesWhereTheLanesMeet) {
  const RoadLayout layout{.lanes = 4, .laneWidth = 3.0f};
  const RoadLook look = cityLook().road;
  const auto t = makeRoadTexture(look, layout);
  ASSERT_EQ(t->width(), 256);
  // Turns metres across the road into texture columns, rounding down. With a total width of 16 and
  // a shoulder of 2, the scale is 16 pixels per metre: the edge falls in column 32, the lane's
  // middle in 56 and the first divider in 80.
  const float perMetre = static_cast<float>(t->width()) / layout.width();
  auto column = [&](float metresFromLeftKerb) { return static_cast<int>(metresFromLeftKerb * perMetre); };
  // The 1.5 here and the 3.0 below are half a lane and a whole lane of the width set above, so
  // they must change along with laneWidth.
  const int laneMiddle = column(layout.shoulder + 1.5f);
  const int divider = column(layout.shoulder + 3.0f);
  const int edge = column(layout.shoulder);
  // At the bottom rows the dashes are painted; halfway up the texture they are not.
  EXPECT_GT(brightness(t->pixel(divider, 5)), 0.8f);
  EXPECT_LT(brightness(t->pixel(divider, t->height() / 2)), 0.45f);
  // This samples the same height at which the divider was found unpainted, so it tells a
  // continuous edge line from a dashed one.
  EXPECT_GT(brightness(t->pixel(edge, t->height() / 2)), 0.8f) << "edge lines run unbroken";
  EXPECT_LT(brightness(t->pixel(laneMiddle, 5)), 0.45f);
}

TEST_F(SceneryTest, RoadBlockRunsAlongZWithItsTexturedSurface) {
  const RoadLayout layout{.lanes = 3, .laneWidth = 3.5f, .length = 200.0f};
  for (const EnvironmentLook& env : environmentLooks()) {
    const RoadBlockModel block = buildRoadBlock(world(), kit, env.road, layout);
    EXPECT_FLOAT_EQ(block.length, 200.0f);
    EXPECT_FLOAT_EQ(block.width, layout.width());
    auto* surface = block.surface->getComponent<engine::MeshRenderer>();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(surface->sharedMaterial()->mainTexture(), nullptr) << env.name;
    const engine::Bounds b = surface->worldBounds();
    // The block starts at its own origin and runs forward, not half to each side. A following
    // block can therefore be placed at z = length without a gap or an overlap.
    EXPECT_NEAR(b.min().z, 0.0f, 1e-3f);
    EXPECT_NEAR(b.max().z, 200.0f, 1e-3f);
    EXPECT_NEAR(b.size().x, layout.width(), 1e-3f);
    // The 40 is the extra width over both sides together.
    EXPECT_GT(block.totalWidth, block.width + 40.0f) << "verges and ground beyond";
  }
  // Lanes are numbered from the left and centred on x = 0. With three lanes of 3.5, lane 0 lies at
  // (0 - 1) * 3.5 = -3.5 and lane 1 at 0.
  EXPECT_NEAR(layout.laneCentre(0), -3.5f, 1e-5f);
  EXPECT_NEAR(layout.laneCentre(1), 0.0f, 1e-5f);
}

TEST_F(SceneryTest, TunnelCoversTheRoadWithHeadroom) {
  const RoadLayout layout;
  const TunnelModel tunnel = buildTunnel(world(), kit, layout, 60.0f, colors::grass);
  EXPECT_GT(tunnel.size.x, layout.width());
  EXPECT_FLOAT_EQ(tunnel.size.z, 60.0f);
  EXPECT_GT(tunnel.innerHeight, 4.5f) << "a bus fits";
  EXPECT_NE(tunnel.root->getComponent<engine::MeshRenderer>(), nullptr);
}

TEST_F(SceneryTest, EveryPropBuildsAndSharesItsModel) {
  // The kinds are listed by hand, so a new PropKind is tested only once it is added here.
  const PropKind kinds[] = {PropKind::RoundTree, PropKind::PoplarTree, PropKind::Pine,
                            PropKind::SnowyPine, PropKind::Bush,       PropKind::Rock,
                            PropKind::SnowyRock, PropKind::Building,   PropKind::StreetLamp,
                            PropKind::Fence,     PropKind::Snowman};
  for (PropKind kind : kinds) {
    // Each kind is built twice from one kit. The second build has to return the same mesh, not an
    // equal copy, for the comparison below to hold.
    engine::Object& a = buildProp(world(), kit, kind);
    engine::Object& b = buildProp(world(), kit, kind);
    auto* ra = a.getComponent<engine::MeshRenderer>();
    ASSERT_NE(ra, nullptr) << a.name();
    EXPECT_EQ(ra->mesh, b.getComponent<engine::MeshRenderer>()->mesh) << a.name() << " is one batch";
    EXPECT_GT(propFootprint(kind), 0.0f);
    // Both props stay where the builder put them, with the ground at y = 0, so the box's lowest
    // and highest y read as heights above the ground.
    const engine::Bounds bounds = ra->worldBounds();
    // Nothing floats; rocks and bushes may sit a little way into the ground.
    EXPECT_LE(bounds.min().y, 0.05f) << a.name();
    EXPECT_GE(bounds.min().y, -0.5f) << a.name();
    EXPECT_GT(bounds.max().y, 0.4f) << a.name();
  }
  EXPECT_GE(buildingLooks().size(), 3u);
}

TEST_F(SceneryTest, PickupsCarryTheNamesTheBicycleReacts) {
  // The coin's name must match exactly, while the magnet and the can only need to contain their
  // word and may carry more text around it.
  EXPECT_EQ(buildCoin(world(), kit).name(), "Coin");
  EXPECT_NE(buildMagnet(world(), kit).name().find("Magnet"), std::string::npos);
  EXPECT_NE(buildNitrousCan(world(), kit).name().find("InstantNitrous"), std::string::npos);
  const engine::Bounds coin = buildCoin(world(), kit).getComponent<engine::MeshRenderer>()->worldBounds();
  // The coin stands upright: its full diameter lies across x and its thickness along z, the
  // direction of travel.
  EXPECT_NEAR(coin.size().x, 2.0f * kCoinRadius, 0.02f);
  EXPECT_LT(coin.size().z, 0.15f) << "a disc facing the bicycle";
}

TEST_F(SceneryTest, CoinLayouts) {
  const struct {
    const char* name;
    std::vector<engine::Vec3> coins;
    // maxSideways is the greatest distance from x = 0 on either side, and maxRise is the greatest
    // height above kCoinHeight, not above the ground.
    float maxSideways, maxRise;
  } cases[] = {
      {"line", coinLine(6, 2.5f), 0.0f, 0.0f},
      {"zigzag", coinZigzag(12, 2.5f, 1.5f, 3), 1.5f, 0.0f},
      {"arc", coinArc(9, 2.0f, 1.5f), 0.0f, 1.5f},
      {"swerve", coinSwerve(8, 2.5f, 3.0f), 3.0f, 0.0f},
  };
  for (const auto& c : cases) {
    ASSERT_FALSE(c.coins.empty()) << c.name;
    float sideways = 0.0f, rise = 0.0f;
    for (std::size_t i = 0; i < c.coins.size(); ++i) {
      if (i > 0) {
        // The comparison is strict, so two coins at the same z fail as surely as one that steps
        // back.
        EXPECT_GT(c.coins[i].z, c.coins[i - 1].z) << c.name << " runs ahead";
      }
      sideways = std::max(sideways, std::fabs(c.coins[i].x));
      // The rise is measured from the normal coin height, so a coin at kCoinHeight + 1.5 counts as
      // 1.5 and a flat layout as 0.
      rise = std::max(rise, c.coins[i].y - kCoinHeight);
      EXPECT_GE(c.coins[i].y, kCoinHeight - 1e-5f) << c.name;
    }
    EXPECT_NEAR(sideways, c.maxSideways, 1e-4f) << c.name;
    // The looser tolerance leaves room for an arc whose coins miss its very top: one asked to rise
    // 1.5 still passes with a highest coin at 1.46.
    EXPECT_NEAR(rise, c.maxRise, 0.05f) << c.name;
    // Layouts begin at z = 0, so whoever places a group can treat its origin as the first coin.
    EXPECT_FLOAT_EQ(c.coins.front().z, 0.0f) << c.name;
  }
  EXPECT_TRUE(coinLine(0).empty());
  // One coin is the edge case for an arc: spreading coins by i / (count - 1) would divide by zero
  // here.
  EXPECT_EQ(coinArc(1).size(), 1u);
  const auto group = buildCoinGroup(world(), kit, coinZigzag(7));
  EXPECT_EQ(group.root->name(), "CoinGroup");
  EXPECT_EQ(group.coins.size(), 7u);
}

TEST_F(SceneryTest, EnvironmentsInTheGaragesOrder) {
  const auto looks = environmentLooks();
  // This has to be an ASSERT, because the lines below index up to looks[2].
  ASSERT_EQ(looks.size(), 3u);
  // The order itself is the contract: elsewhere an environment is known by its number, so
  // reordering the list would give a stored or chosen number a different place.
  EXPECT_EQ(looks[0].kind, EnvironmentKind::City);
  EXPECT_EQ(looks[1].kind, EnvironmentKind::Countryside);
  EXPECT_EQ(looks[2].kind, EnvironmentKind::SnowyMountain);
  EXPECT_TRUE(looks[2].snowAllowed) << "snow is offered on environment 2";
  EXPECT_FALSE(looks[0].snowAllowed);
  for (const auto& look : looks) {
    const EnvironmentModel env = buildEnvironment(world(), kit, look);
    auto* settings = env.root->getComponent<engine::RenderSettings>();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->skybox, nullptr);
    EXPECT_EQ(settings->skybox->shading, engine::Shading::Sky);
    for (const char* name : {"_SkyColor", "_HorizonColor", "_GroundColor"})
      EXPECT_TRUE(settings->skybox->hasColor(name)) << name;
    EXPECT_EQ(settings->skybox->getColor("_SkyColor"), look.sky.sky);
    ASSERT_NE(env.sun->getComponent<engine::Light>(), nullptr);
    EXPECT_EQ(env.sun->getComponent<engine::Light>()->type, engine::LightType::Directional);
    // A z above 0.3 keeps the light within about 72 degrees of +z, so the sun may stand high or to
    // one side but must not shine back at the rider.
    EXPECT_GT(env.sun->transform().forward().z, 0.3f)
        << "the sun shines the way the bicycle rides, lighting what it meets";
    EXPECT_FALSE(look.roadside.empty());
  }
}

TEST_F(SceneryTest, RoadsidePropsStandOffTheRoadOnTheirSide) {
  const RoadLayout layout;
  for (const EnvironmentLook& look : environmentLooks()) {
    for (int side : {-1, 1}) {
      // The picks include both ends of the range. Scaling 1.0 straight to an index would land one
      // past the end: with five entries 0.999 gives 4, but 1.0 gives 5.
      for (float pick : {0.0f, 0.5f, 0.999f, 1.0f}) {
        engine::Object& prop = buildRoadsideProp(world(), kit, look, layout, side, pick, 0.5f, 3);
        const float x = prop.transform().position().x;
        // Multiplying by the side folds both cases into one: x = -9 on side -1 becomes 9, while a
        // prop on the wrong side turns negative and fails.
        EXPECT_GT(x * static_cast<float>(side), layout.width() * 0.5f) << look.name << " " << prop.name();
      }
    }
  }
}

TEST_F(SceneryTest, DressingABlockIsTheSameForTheSameSeedAndStaysAlongIt) {
  const RoadLayout layout{.length = 200.0f};
  const EnvironmentLook look = countrysideLook();
  engine::Object& a = dressRoadBlock(world(), kit, look, layout, 7);
  engine::Object& b = dressRoadBlock(world(), kit, look, layout, 7);
  engine::Object& c = dressRoadBlock(world(), kit, look, layout, 8);
  // The counts must agree before the loop, which uses a's count to index into b as well.
  ASSERT_EQ(a.transform().childCount(), b.transform().childCount());
  EXPECT_GT(a.transform().childCount(), 20u);
  // A different number of props already proves that the seeds differ. Otherwise the loop looks for
  // the first position that does not match.
  bool differs = a.transform().childCount() != c.transform().childCount();
  for (std::size_t i = 0; i < a.transform().childCount(); ++i) {
    const engine::Vec3 pa = a.transform().child(i)->localPosition();
    // The positions are compared exactly, with no tolerance: one seed must repeat the same
    // arithmetic, not merely come close.
    EXPECT_EQ(pa, b.transform().child(i)->localPosition());
    EXPECT_GE(pa.z, 0.0f);
    // The range includes 0 but not 200, since a prop at 200 would stand at the start of the next
    // block.
    EXPECT_LT(pa.z, 200.0f);
    if (!differs && i < c.transform().childCount()) differs = pa != c.transform().child(i)->localPosition();
  }
  EXPECT_TRUE(differs) << "another seed, another roadside";
}

}  // namespace
}  // namespace content::test
