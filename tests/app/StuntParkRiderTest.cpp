// The rider on the park's physics bicycle, run by script: a crash at speed swaps the rider for
// its ragdoll, which tumbles, comes to rest on the ground within a few seconds and then lies
// still without sinking; a held restart brings the rider back, and crashing twice without a
// restart leaves one ragdoll.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include <glm/geometric.hpp>

#include "StuntParkFixture.h"
#include "bicycle/bicycle_code.h"
#include "bicycle/biker_logic.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"

namespace {

using bicycle::biker_logic;

class StuntParkRider : public app::test::StuntParkRide {
 protected:
  biker_logic* rider = nullptr;

  void begin(const std::string& input) {
    StuntParkRide::begin(input);
    if (!bike) return;
    engine::Object* anim = run->engine().world().find("rigid_bike/char_anim");
    ASSERT_NE(anim, nullptr);
    rider = anim->getComponent<biker_logic>();
    ASSERT_NE(rider, nullptr);
  }
  void knockOver() {
    bike->object().getComponent<engine::RigidBody>()->setRotation(engine::quatFromEuler(0.0f, 0.0f, 80.0f));
  }
  std::vector<engine::RigidBody*> ragdollBodies() const {
    std::vector<engine::RigidBody*> bodies;
    if (engine::Object* doll = run->engine().world().find(biker_logic::kRagdollName))
      doll->visit(false, [&](engine::Object& o) {
        if (auto* rb = o.getComponent<engine::RigidBody>()) bodies.push_back(rb);
        return true;
      });
    return bodies;
  }
  int ragdolls() const {
    int n = 0;
    for (engine::Object* o : run->engine().world().roots()) n += o->name() == biker_logic::kRagdollName;
    return n;
  }
};

TEST_F(StuntParkRider, ACrashAtSpeedLeavesARagdollThatSettlesOnTheGroundAndLiesStill) {
  begin("0.5 key_down W\n3 key_up W\n");
  until(3.0);
  EXPECT_GT(bike->traceSpeed, 10.0f);
  EXPECT_EQ(ragdolls(), 0);
  knockOver();
  until(3.2);
  ASSERT_TRUE(bike->crashed);
  ASSERT_EQ(ragdolls(), 1);
  const auto bodies = ragdollBodies();
  ASSERT_EQ(bodies.size(), biker_logic::kBonePaths.size());
  EXPECT_GT(glm::length(bodies.front()->velocity()), 1.0f);  // it left moving with the bicycle

  // Traced each frame: when the tumble ends (every body slower than 0.25 m/s from then on), the
  // lowest body origin over the last two seconds, and in the last second the largest step of
  // any body in one frame and how far any body drifts in all.
  const double frame = 1.0 / 60.0, crash = 3.2, end = 9.0;
  double restingFrom = -1.0;
  float lowest = 10.0f, largestStep = 0.0f, drift = 0.0f;
  std::vector<engine::Vec3> before, lastSecond;
  for (auto* b : bodies) before.push_back(b->position());
  while (run->engine().time().unscaledTime < end) {
    until(run->engine().time().unscaledTime + frame);
    const double t = run->engine().time().unscaledTime;
    if (t > end - 1.0 && lastSecond.empty()) lastSecond = before;
    float fastest = 0.0f;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      const engine::Vec3 p = bodies[i]->position();
      fastest = std::max(fastest, glm::length(bodies[i]->velocity()));
      if (t > end - 2.0) lowest = std::min(lowest, p.y);
      if (!lastSecond.empty()) {
        largestStep = std::max(largestStep, glm::distance(p, before[i]));
        drift = std::max(drift, glm::distance(p, lastSecond[i]));
      }
      before[i] = p;
    }
    if (fastest > 0.25f)
      restingFrom = -1.0;
    else if (restingFrom < 0.0)
      restingFrom = t;
  }
  std::printf(
      "ragdoll: tumble over %.2f s after the crash; last 2 s lowest body origin %.3f m; last second "
      "largest step %.4f m, drift %.4f m\n",
      restingFrom - crash, lowest, largestStep, drift);
  EXPECT_GT(restingFrom, 0.0);
  EXPECT_LT(restingFrom - crash, 4.0);
  EXPECT_GT(lowest, -0.01f);       // nothing lies sunk in the ground (its top is at 0)
  EXPECT_LT(largestStep, 0.006f);  // no visible twitch
  EXPECT_LT(drift, 0.01f);         // and no creeping away
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(StuntParkRider, HeldRestartBringsTheRiderBackAndTwoCrashesMakeOneRagdoll) {
  begin("2 key_down R\n2.1 key_up R\n");
  until(0.5);
  knockOver();
  until(0.8);
  ASSERT_EQ(ragdolls(), 1);
  knockOver();  // down again before any restart
  until(1.5);
  EXPECT_EQ(ragdolls(), 1);
  until(2.2);
  EXPECT_EQ(ragdolls(), 0);
  EXPECT_FALSE(rider->ragdollLaunched);
  EXPECT_TRUE(rider->transform().find("root/Hips")->object().activeInHierarchy());
  EXPECT_FALSE(bike->crashed);
}

}  // namespace
