/*
 * Checks when trigger volumes report enter and exit, and to whom. Bodies ride into, start inside
 * or are reached by a trigger box, while Listeners log what they hear to a journal local to the
 * test. The cases then disturb the pair by destroying an object, removing or disabling a collider,
 * resizing the box or moving it. The lines are counted after enough frames for the change to be
 * noticed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

using engine::Vec3;
using engine::test::Listener;
using engine::test::PhysicsTest;

int count(const std::vector<std::string>& journal, const std::string& line) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), line));
}

// A bicycle rides straight through a coin's trigger; the handlers of the case act on entry.
struct PassCase {
  const char* name;
  int action;  // 0 nothing, 1 bike destroys coin, 2 coin destroys bike, 3 bike removes coin's collider
  // How often each side's journal line must appear by the end of the ride, with the listener named
  // first.
  int bikeEnters, bikeExits, coinEnters, coinExits;
};

class TriggerPass : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPass, EnterAndExitOnceEach) {
  const PassCase& c = GetParam();
  std::vector<std::string> journal;
  // The two boxes touch when the bike's centre is at 5 - 0.5 - 0.75 = 3.75, after 0.75 s at 5 m/s,
  // and part at 6.25, after 1.25 s. The 2.5 s run covers both with room to spare.
  engine::Object& coin = box("coin", Vec3(0, 1, 5), Vec3(1.0f), false, true);
  coin.setTag("coin");
  auto* coinListener = coin.addComponent<Listener>(&journal);
  engine::Object& bike = box("bike", Vec3(0, 1, 0), Vec3(0.5f, 1, 1.5f), true);
  bike.setTag("Player");
  auto* rb = bike.getComponent<engine::RigidBody>();
  rb->setUseGravity(false);
  auto* bikeListener = bike.addComponent<Listener>(&journal);
  // The actions are handed to onFirstEnter, which fires once and is called with the listener's own
  // object first and the one it met second. They run inside the physics notice itself, so the
  // world has to cope with objects being destroyed while it is still delivering events.
  if (c.action == 1)
    bikeListener->onFirstEnter = [](engine::Object& self, engine::Object& other) {
      self.world().destroy(other);
    };
  if (c.action == 2)
    coinListener->onFirstEnter = [](engine::Object& self, engine::Object& other) {
      self.world().destroy(other);
    };
  if (c.action == 3)
    bikeListener->onFirstEnter = [](engine::Object& self, engine::Object& other) {
      self.world().destroy(*other.getComponent<engine::Collider>());
    };
  rb->setVelocity(Vec3(0, 0, 5));

  runSeconds(2.5f);
  EXPECT_EQ(count(journal, "bike enter:coin"), c.bikeEnters);
  EXPECT_EQ(count(journal, "bike exit:coin"), c.bikeExits);
  EXPECT_EQ(count(journal, "coin enter:bike"), c.coinEnters);
  EXPECT_EQ(count(journal, "coin exit:bike"), c.coinExits);
  if (c.action == 3) {
    // Separates removing a component from destroying its object: the missing exits in this case
    // must not come from the whole coin having gone.
    EXPECT_NE(engine.world().find("coin"), nullptr) << "the coin stays, only its collider went";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerPass,
    ::testing::Values(PassCase{"RideThrough", 0, 1, 1, 1, 1},
                      // The coin leaves in the same step: both hear the exit once, nobody twice.
                      PassCase{"BikeDestroysCoin", 1, 1, 1, 1, 1},
                      PassCase{"CoinDestroysBike", 2, 1, 1, 1, 1},
                      // A collider removed by a handler leaves at the end of the frame, silently.
                      PassCase{"BikeRemovesCoinCollider", 3, 1, 0, 1, 0}),
    [](const auto& p) { return std::string(p.param.name); });

// The boxes overlap from the start, yet neither has a rigid body, and a pair needs at least one to
// be reported.
TEST_F(PhysicsTest, TwoStaticCollidersNeverNoticeEachOther) {
  std::vector<std::string> journal;
  engine::Object& zone = box("zone", Vec3(0.0f), Vec3(4.0f), false, true);
  zone.addComponent<Listener>(&journal);
  box("rock", Vec3(0.0f), Vec3(1.0f), false);
  run(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(PhysicsTest, DisabledColliderLeavesWithExitAndComesBackWithEnter) {
  std::vector<std::string> journal;
  engine::Object& zone = box("zone", Vec3(0.0f), Vec3(4.0f), false, true);
  zone.addComponent<Listener>(&journal);
  engine::Object& bike = box("bike", Vec3(0.0f), Vec3(1.0f), true);
  bike.getComponent<engine::RigidBody>()->setUseGravity(false);
  run(2);
  EXPECT_EQ(count(journal, "zone enter:bike"), 1);
  // The bike stays where it is, so the exit and the later second enter come from the enabled flag
  // alone.
  bike.getComponent<engine::Collider>()->setEnabled(false);
  run(2);
  EXPECT_EQ(count(journal, "zone exit:bike"), 1);
  bike.getComponent<engine::Collider>()->setEnabled(true);
  run(2);
  EXPECT_EQ(count(journal, "zone enter:bike"), 2);
}

// The coin's catch box grows under the magnet: the bicycle is caught from farther away.
TEST_F(PhysicsTest, ResizedTriggerBoxCatchesFromFarther) {
  std::vector<std::string> journal;
  engine::Object& coin = box("coin", Vec3(3, 0, 0), Vec3(1.0f), false, true);
  coin.addComponent<Listener>(&journal);
  engine::Object& bike = box("bike", Vec3(0.0f), Vec3(1.0f), true);
  bike.getComponent<engine::RigidBody>()->setUseGravity(false);
  run(2);
  EXPECT_TRUE(journal.empty());
  // At size 1 the coin spans x from 2.5 to 3.5 and the bike ends at 0.5, which leaves a gap of 2
  // m. At size 9 the coin reaches back to 3 - 4.5 = -1.5 and covers the bike.
  coin.getComponent<engine::BoxCollider>()->setSize(Vec3(9.0f));
  // A single frame must be enough for the new size to take effect, and likewise when it shrinks
  // again.
  run(1);
  EXPECT_EQ(count(journal, "coin enter:bike"), 1);
  coin.getComponent<engine::BoxCollider>()->setSize(Vec3(1.0f));
  run(1);
  EXPECT_EQ(count(journal, "coin exit:bike"), 1);
}

// A static volume moved by game code (the road blocks leapfrog) is found at its new place.
TEST_F(PhysicsTest, MovedStaticTriggerIsFoundWhereItWasPut) {
  std::vector<std::string> journal;
  engine::Object& block = box("roadBlock", Vec3(0, 0, 100), Vec3(10, 4, 2), false, true);
  block.addComponent<Listener>(&journal);
  engine::Object& bike = box("bike", Vec3(0.0f), Vec3(1.0f), true);
  bike.getComponent<engine::RigidBody>()->setUseGravity(false);
  run(2);
  // The block has no body, so nothing but this transform change tells physics that it moved. The
  // bike lies inside it on the very next frame.
  block.transform().setPosition(Vec3(0.0f));
  run(1);
  EXPECT_EQ(count(journal, "roadBlock enter:bike"), 1);
}

// A handler on a child collider's object hears it, and so does the body's object above it.
TEST_F(PhysicsTest, ChildColliderNoticesReachTheBodyObjectToo) {
  std::vector<std::string> journal;
  engine::Object& zone = box("zone", Vec3(0, 0, 0), Vec3(2.0f), false, true);
  (void)zone;
  engine::Object& bike = make("bike", Vec3(0, 0, -5));
  auto* rb = bike.addComponent<engine::RigidBody>();
  rb->setUseGravity(false);
  bike.addComponent<Listener>(&journal);
  // The bike object has no collider of its own; the child supplies the shape and the parent the
  // body.
  engine::Object& frame = engine.world().createObject("frame", &bike.transform());
  frame.transform().setLocalPosition(Vec3(0, 0, 1));
  frame.addComponent<engine::BoxCollider>();
  frame.addComponent<Listener>(&journal);
  // Checked before any frame has run, so the link to the body above must already be available.
  EXPECT_EQ(frame.getComponent<engine::BoxCollider>()->attachedRigidBody(), rb);
  rb->setVelocity(Vec3(0, 0, 5));
  // The frame starts at z = -5 + 1 = -4 and covers 4 m in 0.8 s, so it ends at the zone's centre.
  // It is still inside then, and one enter on each listener is expected.
  runSeconds(0.8f);
  EXPECT_EQ(count(journal, "frame enter:zone"), 1);
  EXPECT_EQ(count(journal, "bike enter:zone"), 1);
}

}  // namespace
