// The fish controller on a bare engine: swimming speed and boost over time, turns that go on
// after the key, the water volumes' dive and surface rules, health, and eating with its timings.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"
#include "tools/FishSimulator.h"

namespace {

using engine::Key;
using tools::FishSimulator;
using tools::FishState;

// Sixty frames a second, so two seconds of game time are 120 frames.
constexpr float kDt = 1.0f / 60.0f;

// A fish with a mouth joint as its child and the smallest animator the tests need: the "Attack"
// switch and a single state.
class Fish : public ::testing::Test {
 protected:
  engine::LogCapture log;
  engine::Engine e;
  engine::Object* fishObject = nullptr;
  engine::Object* mouth = nullptr;
  FishSimulator* fish = nullptr;

  void SetUp() override {
    engine::SettingsService::install(e);
    engine::AnimationSystem::install(e);
    fishObject = &e.world().createObject("Fish");
    mouth = &e.world().createObject("Mouth", &fishObject->transform());
    auto* animator = fishObject->addComponent<engine::Animator>();
    // "Attack" has to be declared here, because attacking() reads it back to see whether the fish
    // is biting.
    animator->setController(std::make_shared<engine::AnimatorController>(engine::AnimatorController{
        .parameters = {{.name = "Attack", .type = engine::AnimatorParameterType::Bool}},
        .layers = {{.name = "Base", .states = {{.name = "Swim"}}}}}));
    fish = fishObject->addComponent<FishSimulator>();
    // Set before the first frame; a prey that is eaten becomes a child of this object.
    fish->MouthJoint = mouth;
    e.frame(kDt);
  }
  // Adding 0.5 before the cut to an integer rounds to the nearest frame. Otherwise 0.25 s, which
  // may divide out to just under 15, could run 14 frames.
  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5f); i < n; ++i) e.frame(kDt);
  }
  bool attacking() const { return fishObject->getComponent<engine::Animator>()->getBool("Attack"); }
};

TEST_F(Fish, ForwardKeyReachesTopSpeedInOneSecondAndReleaseStopsItInOne) {
  e.input().press(Key::Up);
  run(0.5f);
  // The speed grows by 5 a second, so half a second gives 2.5. One frame adds 5 / 60 = 0.083, and
  // the tolerance of 0.1 allows for being one frame off.
  EXPECT_NEAR(fish->CurrentVelocity, 2.5f, 0.1f);
  run(0.5f);
  EXPECT_NEAR(fish->CurrentVelocity, 5.0f, 1e-3f);
  run(1.0f);
  // A further second with the key held adds nothing: the speed stops exactly at the maximum.
  EXPECT_FLOAT_EQ(fish->CurrentVelocity, fish->SwimMaxVelocity);
  e.input().release(Key::Up);
  run(1.0f);
  EXPECT_NEAR(fish->CurrentVelocity, 0.0f, 1e-3f);
  // Half a second more shows that slowing down ends at zero and does not turn into swimming
  // backwards.
  run(0.5f);
  EXPECT_FLOAT_EQ(fish->CurrentVelocity, 0.0f);
}

TEST_F(Fish, BoostReachesOneAndAHalfAfterHalfASecondAndStaysThere) {
  e.input().press(Key::Space);
  run(0.25f);
  // The boost climbs by 1 a second from 1, so a quarter of a second gives 1.25; the tolerance is a
  // little over one frame's step of 1/60.
  EXPECT_NEAR(fish->BoostCurrentValue, 1.25f, 0.02f);
  run(0.75f);
  EXPECT_FLOAT_EQ(fish->BoostCurrentValue, 1.5f);
  e.input().release(Key::Space);
  run(1.0f);
  EXPECT_FLOAT_EQ(fish->BoostCurrentValue, 1.0f);
}

TEST_F(Fish, APitchGoesOnAfterTheKeyUntilTheOppositeKey) {
  e.input().press(Key::W);
  e.frame(kDt);
  e.input().release(Key::W);
  // Read after the key is up, so the ten degrees measured below come entirely from the turn that
  // goes on by itself.
  const float before = fishObject->transform().localEulerAngles().z;
  for (int i = 0; i < 10; ++i) e.frame(kDt);
  EXPECT_FLOAT_EQ(fish->RotateUp, 1.0f);
  EXPECT_NEAR(fishObject->transform().localEulerAngles().z - before, 10.0f, 0.01f);  // a degree a frame
  e.input().press(Key::S);
  e.frame(kDt);
  e.input().release(Key::S);
  for (int i = 0; i < 5; ++i) e.frame(kDt);
  // The opposite key does not just stop the turn: RotateUp goes from 1 to -1 and stays there after
  // the release.
  EXPECT_FLOAT_EQ(fish->RotateUp, -1.0f);
}

// Each row sets up the fish by hand, sends one report from the water's top and checks the state
// that follows. No frame runs in between, so only the messages can change it.
TEST_F(Fish, WaterVolumesDiveAndSurfaceItByItsHeadingAndForwardKey) {
  enum class Report { TopEnter, TopExit };
  const struct {
    const char* name;
    FishState from;
    // -1 is diving, 0 level and 1 rising.
    float rotateUp;
    bool forward;
    bool inUpperWater;
    Report report;
    FishState to;
  } cases[] = {
      {"surface, diving forward, touches the top: dives", FishState::WaterSurface, -1, true, false,
       Report::TopEnter, FishState::UnderWater},
      {"surface, diving without forward: stays", FishState::WaterSurface, -1, false, false, Report::TopEnter,
       FishState::WaterSurface},
      {"under water, level forward, touches the top: surfaces", FishState::UnderWater, 0, true, false,
       Report::TopEnter, FishState::WaterSurface},
      {"under water, diving forward, touches the top: stays", FishState::UnderWater, -1, true, false,
       Report::TopEnter, FishState::UnderWater},
      {"leaves the top inside the upper water: surfaces", FishState::UnderWater, -1, true, true,
       Report::TopExit, FishState::WaterSurface},
      {"surface, leaves the top diving forward: dives", FishState::WaterSurface, -1, true, false,
       Report::TopExit, FishState::UnderWater},
      {"surface, leaves the top rising: stays", FishState::WaterSurface, 1, true, false, Report::TopExit,
       FishState::WaterSurface},
  };
  for (const auto& c : cases) {
    // The rows share one fish, so everything a row depends on is set again here; the state left by
    // the row before must not leak in.
    fish->CurrentState = c.from;
    fish->RotateUp = c.rotateUp;
    fish->keyPressedArrowForward = c.forward;
    // Sent before the top report, so that the fish already knows whether it is in the upper water
    // when that report is judged.
    fishObject->sendMessage(c.inUpperWater ? "TestPlayerStateOnWaterUpCollission"
                                           : "TestPlayerStateOnWaterUpNotColliding");
    fishObject->sendMessage(c.report == Report::TopEnter ? "TestPlayerStateOnWaterTopCollission"
                                                         : "TestPlayerStateOnWaterTopNotColliding");
    EXPECT_EQ(fish->CurrentState, c.to) << c.name;
  }
}

TEST_F(Fish, HealthStarvesAndIsNeverRaisedPastTheMaximum) {
  run(10.0f);
  // Ten seconds cost one point of health, a tenth of a point a second.
  EXPECT_NEAR(fish->CurrentHealth, 99.0f, 0.01f);
  // 99 + 50 would make 149; the result is held at MaxHealth.
  fish->IncrementHealthBy(50.0f);
  EXPECT_FLOAT_EQ(fish->CurrentHealth, fish->MaxHealth);
}

TEST_F(Fish, EatingHoldsThePreyShrunkInTheMouthAndRemovesItAfterTwoSeconds) {
  engine::Object& prey = e.world().createObject("Prey");
  prey.transform().setLocalScale(engine::Vec3(2.0f));
  engine::Object& other = e.world().createObject("OtherPrey");
  const engine::ObjectRef preyRef = prey.ref();  // outlives the prey, which the meal removes
  // Low enough that the meal's 10 points show in full and are not cut off at the maximum.
  fish->CurrentHealth = 50.0f;
  // A manual attack ends after about a second, through DoneManualAttack. Left pending, that call
  // would switch the attack off halfway through the two-second meal, so the check below wants it
  // cancelled.
  fish->ManualAttackButtonPressed();  // a manual attack on the way is cut short by the meal
  fish->EatPrey(&prey);
  fish->EatPrey(&other);  // ignored: the first is still being eaten
  EXPECT_EQ(fish->AttackedPrey.get(), &prey);
  EXPECT_EQ(prey.transform().parent(), &mouth->transform());
  // Eating shrinks the prey to four fifths: 2 * 0.8 = 1.6.
  EXPECT_NEAR(prey.transform().localScale().x, 1.6f, 1e-5f);
  EXPECT_EQ(other.transform().parent(), nullptr);
  // 50 + 10 for a single meal; the ignored prey adds nothing.
  EXPECT_FLOAT_EQ(fish->CurrentHealth, 60.0f);
  EXPECT_TRUE(attacking());
  EXPECT_FALSE(fish->isInvoking("DoneManualAttack"));

  // 1.9 s and then 2.1 s lie on either side of the two-second meal. After it the prey is gone, so
  // only preyRef may be asked about it, not the plain reference.
  run(1.9f);
  EXPECT_TRUE(fish->AttackedPrey);
  run(0.2f);
  EXPECT_FALSE(fish->AttackedPrey);
  EXPECT_FALSE(preyRef);
  EXPECT_EQ(e.world().find("Prey"), nullptr);
  EXPECT_FALSE(attacking());
}

TEST_F(Fish, TheAttackButtonAttacksForASecondAndNotAgainMeanwhile) {
  fish->ManualAttackButtonPressed();
  EXPECT_TRUE(attacking());
  run(0.5f);
  fish->ManualAttackButtonPressed();  // already attacking: no second timer
  // 1.1 s after the first press its one-second attack is over. Had the second press started the
  // time again, the fish would still be attacking until 1.5 s.
  run(0.6f);
  EXPECT_FALSE(attacking());
}

}  // namespace
