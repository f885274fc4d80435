/*
 * Checks that colliders on two layers kept apart neither report nor block each other, while other
 * pairs still do. The tests set which layer pair the physics world ignores, place boxes that carry
 * a Listener, and step frames. The listeners write into a journal local to the test, and the
 * assertions count its lines. The pair is parted before contact, during contact, and by moving an
 * object to another layer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/core/Object.h"

namespace {

using engine::Vec3;
using engine::test::Listener;
using engine::test::PhysicsTest;

constexpr int kBikeLayer = 0;
constexpr int kCarLayer = 9;
constexpr int kCoinLayer = 10;

// Compares whole lines, so the text must have the form Listener writes: its own object's name, a
// space, then the notice, as in "zone enter:car".
int count(const std::vector<std::string>& journal, const std::string& line) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

// A body on `moverLayer` rides through a coin trigger and into a wall, both on `targetLayer`.
struct LayerCase {
  const char* name;
  int moverLayer, targetLayer;
  bool ignored;  // the two layers are kept apart
};

class LayerPass : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerPass, IgnoredLayersHearNothingOthersStillDo) {
  const LayerCase& c = GetParam();
  physics.ignoreLayerCollision(kCarLayer, kCoinLayer);
  std::vector<std::string> journal;
  engine::Object& coin = box("coin", Vec3(0, 1, 4), Vec3(1.0f), false, true);
  coin.setLayer(c.targetLayer);
  coin.addComponent<Listener>(&journal);
  engine::Object& wall = box("wall", Vec3(0, 1, 9), Vec3(4, 4, 1), false);
  wall.setLayer(c.targetLayer);
  wall.addComponent<Listener>(&journal);
  engine::Object& mover = make("mover", Vec3(0, 1, 0));
  mover.setLayer(c.moverLayer);
  mover.addComponent<engine::BoxCollider>()->setSize(Vec3(1.0f));
  auto* rb = mover.addComponent<engine::RigidBody>();
  rb->setUseGravity(false);
  mover.addComponent<Listener>(&journal);
  // At 5 m/s the mover touches the coin with its centre at z = 3 after 0.6 s and leaves it at z =
  // 5 after 1 s. The wall's near face is at 8.5, so it is met with the centre at 8, after 1.6 s.
  // Three seconds cover all of this, and an unhindered mover ends near z = 15.
  rb->setVelocity(Vec3(0, 0, 5));

  runSeconds(3.0f);
  const int expected = c.ignored ? 0 : 1;
  EXPECT_EQ(count(journal, "mover enter:coin"), expected);
  EXPECT_EQ(count(journal, "coin exit:mover"), expected);
  EXPECT_EQ(count(journal, "mover hit:wall"), expected);
  EXPECT_EQ(count(journal, "wall hit:mover"), expected);
  if (c.ignored) {
    // Stricter than the four zero counts: it also rules out "part" lines and the coin's own enter.
    EXPECT_TRUE(journal.empty());
    EXPECT_GT(mover.transform().position().z, 10.0f) << "it passes through the wall";
  } else {
    EXPECT_LT(mover.transform().position().z, 9.0f) << "the wall stops it";
  }
}

// The test registers the pair as car, coin. The second case swaps who moves, so the rule must hold
// both ways, and the last shows that parting car from coin leaves car against car alone.
INSTANTIATE_TEST_SUITE_P(Cases, LayerPass,
                         ::testing::Values(LayerCase{"Ignored", kCarLayer, kCoinLayer, true},
                                           LayerCase{"IgnoredEitherWayRound", kCoinLayer, kCarLayer, true},
                                           LayerCase{"OtherLayerStillMeets", kBikeLayer, kCoinLayer, false},
                                           LayerCase{"SameLayerStillMeets", kCarLayer, kCarLayer, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, PartingLayersEndsTouchesAndJoiningThemStartsThemAgain) {
  std::vector<std::string> journal;
  engine::Object& zone = box("zone", Vec3(0.0f), Vec3(4.0f), false, true);
  zone.setLayer(kCoinLayer);
  zone.addComponent<Listener>(&journal);
  engine::Object& car = box("car", Vec3(0.0f), Vec3(1.0f), true);
  car.setLayer(kCarLayer);
  car.getComponent<engine::RigidBody>()->setUseGravity(false);
  run(2);
  ASSERT_EQ(count(journal, "zone enter:car"), 1);

  physics.ignoreLayerCollision(kCarLayer, kCoinLayer);
  // Asked in the opposite order to the call above, because a pair of layers has no direction.
  EXPECT_TRUE(physics.isLayerCollisionIgnored(kCoinLayer, kCarLayer));
  run(2);
  EXPECT_EQ(count(journal, "zone exit:car"), 1) << "parted while inside: the touch ends";

  // Nothing moves, yet the pair comes back once the layers meet again.
  physics.ignoreLayerCollision(kCarLayer, kCoinLayer, false);
  EXPECT_FALSE(physics.isLayerCollisionIgnored(kCarLayer, kCoinLayer));
  run(2);
  EXPECT_EQ(count(journal, "zone enter:car"), 2);
}

TEST_F(PhysicsTest, LayerMovedIntoAnIgnoredOneStopsBeingNoticed) {
  physics.ignoreLayerCollision(kCarLayer, kCoinLayer);
  std::vector<std::string> journal;
  engine::Object& zone = box("zone", Vec3(0.0f), Vec3(4.0f), false, true);
  zone.setLayer(kCoinLayer);
  zone.addComponent<Listener>(&journal);
  engine::Object& car = box("car", Vec3(0.0f), Vec3(1.0f), true);
  car.getComponent<engine::RigidBody>()->setUseGravity(false);
  run(2);
  ASSERT_EQ(count(journal, "zone enter:car"), 1);
  // Neither object moves, so the change of layer alone has to end the touch.
  car.setLayer(kCarLayer);
  run(2);
  EXPECT_EQ(count(journal, "zone exit:car"), 1);
}

TEST_F(PhysicsTest, LayersOutsideTheMatrixAreRefused) {
  physics.ignoreLayerCollision(-1, 3);
  physics.ignoreLayerCollision(3, 32);
  EXPECT_FALSE(physics.isLayerCollisionIgnored(-1, 3));
  EXPECT_FALSE(physics.isLayerCollisionIgnored(3, 32));
  // Valid layers are 0 to 31. Layer 3 was the valid half of both refused calls, so its whole row
  // must still be clear.
  for (int layer = 0; layer < 32; ++layer) EXPECT_FALSE(physics.isLayerCollisionIgnored(3, layer));
}

}  // namespace
