// The stunt controller on a free body in empty space (no gravity, no drag, the same inertia about
// every axis), so each physics step's change of momentum is exactly what the stunt pushed.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "bicycle/MobileControlsButtons.h"
#include "bicycle/bicycle_code.h"
#include "bicycle/controlHub.h"
#include "bicycle/pedalControls.h"
#include "engine/core/ClassWideState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

using bicycle::pedalControls;
using engine::Vec3;

constexpr float kStep = engine::Time::kFixedStep;
constexpr float kMass = 1000.0f;    // kg
constexpr float kInertia = 1.0e5f;  // kg·m², about every axis: the body barely turns

// Hears the rider's animation requests.
class RiderProbe : public engine::Component {
 public:
  // Stunts ask for an animation by sending this operation's name with the clip name as its
  // argument; the probe only keeps the arguments in order.
  void PlayA(std::string name) { heard.push_back(std::move(name)); }
  // Registers the method under its name, which is how a message sent by name can reach it.
  static void reflect(engine::Reflector<RiderProbe>& r) { r.operation("PlayA", &RiderProbe::PlayA); }
  std::vector<std::string> heard;
};

// One physics step's push: when, and the momentum and angular momentum it added.
struct Push {
  float at;  // seconds after the stunt began
  Vec3 force, torque;
};

// The crank, the centre of mass and the rider hang under the bike, and the pedals under the crank.
// Tests start a stunt, run steps, and compare the pushes recorded by frames() with what the stunt
// should do.
class StuntsTest : public ::testing::Test {
 protected:
  StuntsTest() {
    engine::Log::setEchoToStderr(false);
    hub = scenario.addComponent<bicycle::controlHub>();
    // With the body turned and leaning, world up, body up and body right are three clearly
    // different directions, so a push along the wrong one fails.
    bike.transform().setRotation(engine::quatFromEuler(0.0f, 30.0f, 10.0f));  // turned and leaning
    bike.addComponent<engine::BoxCollider>()->setSize({0.4f, 1.0f, 1.0f});
    body = bike.addComponent<engine::RigidBody>();
    body->setMass(kMass);
    // Equal inertia about every axis lets frames() turn a change of spin into a torque with one
    // multiplication, whatever way the body is facing.
    body->setInertiaTensor(Vec3(kInertia));
    body->setUseGravity(false);
    body->setAngularDrag(0.0f);
    // Raised so that no limit on the spin cuts short a flip's pushes, which would make the
    // measured torque too small.
    body->setMaxAngularVelocity(1000.0f);
    pedals.setTag("BicyclePedal");
    stunts = pedals.addComponent<pedalControls>();
    // The references are filled in before the first frame runs; stunts have nothing to act on
    // until they are set.
    stunts->CoM = com.ref();
    stunts->veloMan = rider.ref();
    stunts->pedalLeft = left.ref();
    stunts->pedalRight = right.ref();
    stunts->stuntBike = bike.ref();
    com.transform().setLocalPosition({0.0f, -1.2f, 0.0f});
    // Clears class-wide values left by an earlier test before the first frame can read them.
    engine::ClassWideState::resetAll();
    frames(1);
  }
  ~StuntsTest() override { engine::Log::setEchoToStderr(true); }

  // Works out each step's push from the change in velocity: a force of 40000 N on 1000 kg for 0.02
  // s adds 0.8 m/s, and 0.8 * 1000 / 0.02 gives the 40000 back. Two pushes in the same step
  // therefore show up as one sum.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      const Vec3 v = body->velocity(), w = body->angularVelocity();
      e.frame(kStep);
      const Vec3 force = (body->velocity() - v) * kMass / kStep;
      const Vec3 torque = (body->angularVelocity() - w) * kInertia / kStep;
      // Changes below 1 N or 1 N·m are taken as rounding. The clock has already moved on by a step
      // here, so one step is subtracted and a push in a stunt's first step gets the time 0.
      if (glm::length(force) > 1.0f || glm::length(torque) > 1.0f)
        pushes.push_back({e.time().time - began - kStep, force, torque});
    }
  }
  // Rounds to the nearest step. Plain truncation could turn a quotient such as 14.9999 into 14
  // steps and end a wait too early.
  void seconds(float s) { frames(static_cast<int>(std::lround(s / kStep))); }
  // Notes the starting time that the pushes are measured from, then calls the stunt directly,
  // without keys or messages.
  void begin(void (pedalControls::*stunt)()) {
    began = e.time().time;
    (stunts->*stunt)();
  }

  // Declared before the engine, so it already listens while the world is built and is destroyed
  // after it.
  engine::LogCapture log;
  engine::Engine e{{.seed = 5}};
  engine::PhysicsWorld& physics = e.addSystem(std::make_unique<engine::PhysicsWorld>());
  engine::Object& scenario = e.world().createObject("gameScenario");
  engine::Object& bike = e.world().createObject("rigid_bike");
  engine::Object& com = e.world().createObject("CoM", &bike.transform());
  engine::Object& rider = e.world().createObject("rider_mount", &bike.transform());
  engine::Object& pedals = e.world().createObject("bicycle_pedals", &bike.transform());
  engine::Object& left = e.world().createObject("PedalLeft", &pedals.transform());
  engine::Object& right = e.world().createObject("PedalRight", &pedals.transform());
  engine::Object& anim = e.world().createObject("char_anim");
  RiderProbe* probe = anim.addComponent<RiderProbe>();
  bicycle::controlHub* hub = nullptr;
  engine::RigidBody* body = nullptr;
  pedalControls* stunts = nullptr;
  std::vector<Push> pushes;
  float began = 0.0f;
};

// What a stunt should push, and along which axes.
enum class Along { WorldUp, PedalRight, BodyRight, BodyUp };
// The torque flag says whether the amount is compared with the measured torque or with the
// measured force.
struct Expected {
  float at;
  bool torque;
  Along along;
  float amount;  // newtons or newton-metres
};

// Compares the time, direction and size of every push with a table, and the animation requested at
// the start. The steps between pushes are covered too, because a push that is not in the table
// changes the count.
TEST_F(StuntsTest, EachStuntPushesOnItsTimelineForOneStepEach) {
  // The axes are read once, at the rotation that each case restores. A flip turns about its own
  // push axis, so that axis stays put even while the body spins.
  const Vec3 bodyRight = bike.transform().right(), bodyUp = bike.transform().up();
  const Vec3 pedalRight = pedals.transform().right();
  auto axis = [&](Along a) {
    switch (a) {
      case Along::WorldUp: return Vec3(0, 1, 0);
      case Along::PedalRight: return pedalRight;
      case Along::BodyRight: return bodyRight;
      case Along::BodyUp: return bodyUp;
    }
    // Reached by no value of the enum; it gives the lambda a result on every path.
    return Vec3(0);
  };
  std::vector<Expected> flip, turn;
  // Eleven equal pushes, at 0.0, 0.1 and so on up to 1.0 s. The turn below has six, up to 0.5 s.
  for (int i = 0; i < 11; ++i) flip.push_back({0.1f * i, true, Along::PedalRight, -2500000.0f});
  for (int i = 0; i < 6; ++i) turn.push_back({0.1f * i, true, Along::BodyUp, 10000.0f});
  const struct {
    const char* name;
    void (pedalControls::*start)();
    std::vector<Expected> pushes;
    const char* animation;
  } cases[] = {
      {"bunny hop",
       &pedalControls::StuntBunnyHope,
       {{0.0f, false, Along::WorldUp, 40000.0f},
        {0.1f, true, Along::PedalRight, -14000.0f},
        {0.3f, true, Along::PedalRight, 20000.0f}},
       "bannyhope"},
      {"bunny jump right",
       &pedalControls::StuntBunnyShiftRight,
       {{0.0f, false, Along::WorldUp, 45000.0f},
        {0.1f, true, Along::BodyRight, -4000.0f},
        {0.2f, true, Along::BodyUp, 1000.0f},
        {0.3f, false, Along::BodyRight, 24000.0f},
        {0.5f, true, Along::BodyUp, -3000.0f}},
       "bannyhope"},
      {"back flip", &pedalControls::StuntBackFlip360, flip, "backflip360"},
      {"turn-around", &pedalControls::StuntTurnLeft180, turn, "rightflip180"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Spin left over from the case before would keep turning the body and carry its axes away from
    // the ones read above.
    body->setVelocity(Vec3(0));
    body->setAngularVelocity(Vec3(0));
    bike.transform().setRotation(engine::quatFromEuler(0.0f, 30.0f, 10.0f));
    pushes.clear();
    probe->heard.clear();
    begin(c.start);
    // Checked before any frame runs: the request goes out within the call that starts the stunt.
    EXPECT_EQ(probe->heard, std::vector<std::string>{c.animation});
    // Longer than the longest timeline, which ends at 1.0 s, so a late or repeated push would
    // still be recorded and counted.
    seconds(2.5f);
    // Stops the test on a mismatch, because the loop below uses the same index for both lists.
    ASSERT_EQ(pushes.size(), c.pushes.size());
    for (std::size_t i = 0; i < pushes.size(); ++i) {
      const Expected& x = c.pushes[i];
      const Push& p = pushes[i];
      // Half a step, 0.01 s, is the tolerance, so a push that comes one step early or late fails.
      EXPECT_NEAR(p.at, x.at, kStep * 0.5f) << "push " << i;
      const Vec3 want = axis(x.along) * x.amount;
      const Vec3 got = x.torque ? p.torque : p.force;
      EXPECT_LT(glm::length(got - want), std::fabs(x.amount) * 0.01f)
          << "push " << i << ": " << got.x << " " << got.y << " " << got.z;
      // The other quantity must be nearly zero: a push is a pure force or a pure torque, and a
      // force applied off the centre of mass would show up here.
      EXPECT_LT(glm::length(x.torque ? p.force : p.torque), std::fabs(x.amount) * 0.01f) << "push " << i;
    }
  }
}

// The flip and the turn raise both flags, the hold raises only stuntIsOn, and the two jumps raise
// neither. The flags go up within the call, before any step runs.
TEST_F(StuntsTest, LongStuntsAndTheHoldRaiseTheFlagsForTheirLength) {
  const struct {
    const char* name;
    void (pedalControls::*start)();
    float length;  // seconds the flags stay up; 0: never raised
    bool inStunt;
  } cases[] = {{"bunny hop", &pedalControls::StuntBunnyHope, 0.0f, false},
               {"bunny jump right", &pedalControls::StuntBunnyShiftRight, 0.0f, false},
               {"back flip", &pedalControls::StuntBackFlip360, 1.7f, true},
               {"turn-around", &pedalControls::StuntTurnLeft180, 1.2f, true},
               {"hold", &pedalControls::StuntHoldForOneSecond, 0.5f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    begin(c.start);
    EXPECT_EQ(stunts->stuntIsOn, c.length > 0.0f);
    EXPECT_EQ(stunts->inStunt, c.inStunt);
    if (c.length > 0.0f) {
      // Stops one step short of the end, 1.68 s for the flip, where the flags must still be up;
      // the two frames after it cross the end.
      seconds(c.length - kStep);
      EXPECT_TRUE(stunts->stuntIsOn);
      EXPECT_EQ(stunts->inStunt, c.inStunt);
    }
    frames(2);
    EXPECT_FALSE(stunts->stuntIsOn);
    EXPECT_FALSE(stunts->inStunt);
    seconds(2.0f);  // whatever else the stunt does, it is over
  }
}

// Only the height changes, from -1.2 to 0, and within the call itself. The x and z values are not
// zero, so a stunt that reset the whole position would be caught.
TEST_F(StuntsTest, LongStuntsPutTheCentreOfMassAtTheBodysHeight) {
  for (auto stunt : {&pedalControls::StuntBackFlip360, &pedalControls::StuntTurnLeft180}) {
    com.transform().setLocalPosition({0.01f, -1.2f, 0.3f});
    begin(stunt);
    EXPECT_EQ(com.transform().localPosition(), Vec3(0.01f, 0.0f, 0.3f));
    seconds(2.0f);
  }
}

// The hold starts at 0.3 s and ends at 0.8 s, while the flip runs to 1.7 s. The flag is checked at
// 0.9 s, after the hold, then at 1.68 s, and must fall within the next two steps.
TEST_F(StuntsTest, AHoldDuringAFlipLeavesTheFlagToTheFlip) {
  begin(&pedalControls::StuntBackFlip360);
  seconds(0.3f);
  stunts->StuntHoldForOneSecond();
  seconds(0.6f);  // the hold is over
  EXPECT_TRUE(stunts->stuntIsOn);
  seconds(0.78f);
  EXPECT_TRUE(stunts->stuntIsOn);
  frames(2);
  EXPECT_FALSE(stunts->stuntIsOn);
}

// The stunts are not counted: whichever ends first clears the flags. The second flip would last
// until 2.2 s, yet the flags are down at 1.74 s while it is still running.
TEST_F(StuntsTest, TwoFlipsHalfASecondApartDropTheFlagsAtTheFirstOnesEnd) {
  begin(&pedalControls::StuntBackFlip360);
  seconds(0.5f);
  stunts->StuntBackFlip360();
  seconds(1.24f);  // 1.74 s: the first flip is over, the second has half a second to go
  EXPECT_FALSE(stunts->stuntIsOn);
  EXPECT_FALSE(stunts->inStunt);
  // Both push in the same steps from 0.5 s to 1.0 s: 5 + 6 + 5 steps with a push.
  ASSERT_EQ(pushes.size(), 16u);
  // Index 5 is the push at 0.5 s, the sixth of the first flip and the first of the second, so it
  // has twice the usual torque.
  EXPECT_NEAR(glm::length(pushes[5].torque), 2.0f * 2500000.0f, 2500000.0f * 0.01f);
  EXPECT_NEAR(pushes.back().at, 1.5f, kStep * 0.5f);  // the second flip's last push
  seconds(1.0f);
  EXPECT_FALSE(stunts->stuntIsOn);
}

// A flip and a hold are started together, and both must end when the hub asks for a restart or the
// crank's object is deactivated. The count of pushes must then stand still for 2 s.
TEST_F(StuntsTest, ARestartOrLeavingTheSceneEndsEveryStuntAtOnce) {
  const struct {
    const char* name;
    float after;  // seconds into the flip
    bool leave;   // the crank's object goes away instead of a restart
  } cases[] = {{"restart before the first push", 0.0f, false},
               {"restart mid-flip", 0.25f, false},
               {"left mid-flip", 0.25f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Wakes the crank again if an earlier case switched it off, so the cases do not depend on
    // their order.
    pedals.setActive(true);
    pushes.clear();
    begin(&pedalControls::StuntBackFlip360);
    stunts->StuntHoldForOneSecond();
    // Zero seconds runs no frame, so in the first case the restart arrives before the first push
    // and no push at all is recorded. After 0.25 s there have been three, at 0, 0.1 and 0.2 s.
    seconds(c.after);
    const std::size_t before = pushes.size();
    if (c.leave) {
      pedals.setActive(false);
    } else {
      hub->restartBike = true;
      frames(1);
      // The request is held for one frame only, so the 2 s that follow show that the stunt was
      // ended and not merely held back by the flag.
      hub->restartBike = false;
    }
    EXPECT_FALSE(stunts->stuntIsOn);
    EXPECT_FALSE(stunts->inStunt);
    seconds(2.0f);
    EXPECT_EQ(pushes.size(), before) << "no push after the stunt ended";
    EXPECT_FALSE(stunts->stuntIsOn);
  }
}

// Pedalling turns the crank by km/h / 4 and adds 0.01 energy, up to 10. Coasting takes off 0.1 and
// turns it by (km/h - (10 - energy)) / 4, using the energy before the step: at 20 km/h and energy
// 9 that is (20 - 1) / 4 = 4.75. At zero energy or below, neither changes.
TEST(CrankStep, TurnsWithTheSpeedAndRunsDownOnItsEnergy) {
  const struct {
    bool pedalling;
    float kmh, energy, degrees, energyAfter;
  } cases[] = {
      {true, 20.0f, 5.0f, 5.0f, 5.01f},     // pedalling: a quarter degree per km/h, energy builds
      {true, 20.0f, 10.0f, 5.0f, 10.0f},    // full
      {false, 0.0f, 10.0f, 0.0f, 9.9f},     // full energy at a standstill: it does not turn
      {false, 0.0f, 9.0f, -0.25f, 8.9f},    // less: backwards
      {false, 0.5f, 8.0f, -0.375f, 7.9f},   // slow: still backwards
      {false, 20.0f, 9.0f, 4.75f, 8.9f},    // rolling on: nearly with the wheel
      {false, 20.0f, 0.0f, 0.0f, 0.0f},     // run down: the crank stands
      {false, 20.0f, -0.05f, 0.0f, -0.05f}  // run past zero: it stands
  };
  for (const auto& c : cases) {
    const auto s = pedalControls::crankStep(c.pedalling, c.kmh, c.energy);
    EXPECT_NEAR(s.degrees, c.degrees, 1e-5f) << c.pedalling << " " << c.kmh << " " << c.energy;
    EXPECT_NEAR(s.energy, c.energyAfter, 1e-5f) << c.pedalling << " " << c.kmh << " " << c.energy;
  }
}

// Ten steps at 20 km/h turn the crank 5 degrees each, 50 in all, and build 0.1 energy. The left
// pedal turns the opposite way, which reads as 310 because Euler angles come back in 0..360.
TEST_F(StuntsTest, TheCrankAndPedalsTurnEachStepAndRunDownBackwardsAtAStandstill) {
  bicycle::bicycle_code::bikeSpeed = 20.0f;
  hub->Vertical = 0.5f;
  frames(10);
  EXPECT_NEAR(pedals.transform().localEulerAngles().x, 50.0f, 0.01f);
  EXPECT_NEAR(right.transform().localEulerAngles().x, 50.0f, 0.01f);
  EXPECT_NEAR(left.transform().localEulerAngles().x, 360.0f - 50.0f, 0.01f);
  EXPECT_NEAR(stunts->energy, 0.1f, 1e-4f);

  bicycle::bicycle_code::bikeSpeed = 0.0f;
  hub->Vertical = 0.0f;
  frames(1);  // (0 - 9.9) / 4 degrees
  EXPECT_NEAR(pedals.transform().localEulerAngles().x, 50.0f - 9.9f * 0.25f, 0.01f);
  frames(5);  // then the energy is spent and it stands
  // Read after five steps and not after the first: 0.1 less 0.1 may leave a tiny positive rest
  // that allows one more turn.
  const float stood = pedals.transform().localEulerAngles().x;
  EXPECT_LE(stunts->energy, 0.0f);
  frames(5);
  EXPECT_FLOAT_EQ(pedals.transform().localEulerAngles().x, stood);
}

// The lean is 200 times the centre of mass's x, so 0.05 gives 10 degrees and -0.09 gives -18, read
// as 342. At 0.1 or further from the middle the rider keeps the angle he had.
TEST_F(StuntsTest, TheRiderLeansWithTheCentreOfMassOnlyWhileItIsNearTheMiddle) {
  bicycle::bicycle_code::bikeSpeed = 0.0f;  // the crank stays put: its quaternion's x is 0
  const struct {
    float comX, leanAfter;  // rider's local Euler z, degrees
  } cases[] = {{0.05f, 10.0f}, {-0.09f, 360.0f - 18.0f}, {0.1f, 7.0f}, {-0.15f, 7.0f}};
  for (const auto& c : cases) {
    // Seven degrees is a marker: no case's computed lean equals it, so finding it afterwards means
    // the lean was not written.
    rider.transform().setLocalEulerAngles({0.0f, 0.0f, 7.0f});
    com.transform().setLocalPosition({c.comX, -1.2f, 0.0f});
    hub->Vertical = 0.5f;
    hub->Horizontal = -0.4f;
    frames(1);
    // The lean must come from the x set above. The sway moves that to -0.02 in the same frame,
    // which would give -4 degrees if it were read afterwards.
    EXPECT_NEAR(rider.transform().localEulerAngles().z, c.leanAfter, 1e-3f) << c.comX;
    EXPECT_NEAR(com.transform().localPosition().x, -0.02f, 1e-6f) << "the sway restarts from the crank";
    // A tenth of the steering input: -0.4 gives -0.04.
    EXPECT_NEAR(rider.transform().localPosition().x, -0.04f, 1e-6f) << "shifted with the steering";
  }
  hub->Vertical = 0.0f;
  hub->Horizontal = 0.3f;
  frames(1);
  EXPECT_NEAR(rider.transform().localPosition().x, 0.03f, 1e-6f);
  EXPECT_NEAR(com.transform().localPosition().x, -0.02f, 1e-6f) << "no sway without pedalling";
}

// Each key is held for six frames and must start its stunt once. Slash starts the hold, which
// raises the flag but asks for no animation, and Num2 asks for one but leaves the flag down.
TEST_F(StuntsTest, KeysStartTheStuntsOnTheirPress) {
  const struct {
    engine::Key key;
    const char* animation;  // "": none
    bool flag;
  } cases[] = {{engine::Key::Space, "bannyhope", false}, {engine::Key::N, "backflip360", true},
               {engine::Key::M, "rightflip180", true},   {engine::Key::B, "bannyhope", false},
               {engine::Key::Slash, "", true},           {engine::Key::Num2, "manual", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(engine::keyName(c.key));
    probe->heard.clear();
    e.input().press(c.key);
    frames(1);
    EXPECT_EQ(stunts->stuntIsOn, c.flag);
    frames(5);  // held: no second start
    e.input().release(c.key);
    // An empty name stands for no request, so the expected list is then empty instead of holding
    // one empty string.
    const std::vector<std::string> want =
        *c.animation ? std::vector<std::string>{c.animation} : std::vector<std::string>{};
    EXPECT_EQ(probe->heard, want);
    // Lets the stunt run out, so its flag is not still up when the next key is checked.
    seconds(2.0f);
  }
}

// Both sets of operations start the same stunts; those beginning with Start also write a log line.
// The names are looked up as text, so renaming an operation breaks its callers without a build
// error.
TEST_F(StuntsTest, NamedOperationsAndTheStuntButtonsReachTheStunts) {
  const struct {
    const char* operation;
    const char* logLine;  // "": none
    const char* animation;
  } cases[] = {{"StartBunnyHope", "StuntBunnyHope is Called.", "bannyhope"},
               {"StartStuntBackFlip360", "StuntBackFlip360 is Called.", "backflip360"},
               {"StartStuntTurnLeft180", "StuntTurnLeft180 is Called.", "rightflip180"},
               {"StartStuntBunnyShiftRight", "StuntBunnyShiftRight is Called.", "bannyhope"},
               {"StartStuntManual", "StartStuntManual is Called.", "manual"},
               {"StuntBunnyHope", "", "bannyhope"},
               {"StuntBackFlip360", "", "backflip360"},
               {"StuntTurnLeft180", "", "rightflip180"},
               {"StuntBunnyShiftRight", "", "bannyhope"},
               {"StuntManual", "", "manual"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    probe->heard.clear();
    // Cleared for each case, as the check for a missing log line would otherwise find one from an
    // earlier operation.
    log.clear();
    pedals.sendMessage(c.operation);
    EXPECT_EQ(probe->heard, std::vector<std::string>{c.animation});
    if (*c.logLine) {
      EXPECT_TRUE(log.contains(engine::LogLevel::Log, c.logLine));
    } else {
      EXPECT_FALSE(log.contains("is Called."));
    }
    seconds(2.0f);
  }

  // The on-screen stunt buttons find the crank by its tag.
  engine::Object& canvas = e.world().createObject("Controls");
  auto* buttons = canvas.addComponent<bicycle::MobileControlsButtons>();
  buttons->outsideControls = hub;
  // Gives the new buttons component a frame before the first message, in which it can look up the
  // crank.
  frames(1);
  const struct {
    const char* button;
    const char* animation;
  } presses[] = {{"Jump", "bannyhope"},
                 {"Flip360", "backflip360"},
                 {"Left180", "rightflip180"},
                 {"StartWheeling", "manual"}};
  for (const auto& p : presses) {
    probe->heard.clear();
    // The message goes to the canvas, yet the animation request comes from the crank, so this
    // covers the whole path from button to stunt, again before a frame runs.
    canvas.sendMessage(p.button);
    EXPECT_EQ(probe->heard, std::vector<std::string>{p.animation}) << p.button;
    seconds(2.0f);
  }
}

// Uses a second crank with only stuntBike set: no centre of mass, rider or pedals, and no
// character to animate. None of that may stop the pushes or log an error.
TEST_F(StuntsTest, WithoutARiderTheStuntsStillPush) {
  // The probe belongs to this object, so its pointer must not be used from here on.
  e.world().destroy(anim);
  frames(1);
  engine::Object& again = e.world().createObject("pedals again", &bike.transform());
  auto* alone = again.addComponent<pedalControls>();
  alone->stuntBike = bike.ref();
  frames(1);
  pushes.clear();
  began = e.time().time;
  alone->StuntBunnyHope();
  alone->StuntManual();
  seconds(1.0f);
  // The three are the hop's, at 0, 0.1 and 0.3 s; the manual adds no step with a push of its own.
  EXPECT_EQ(pushes.size(), 3u);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// The missing body is reported in the first frame, and a flip can still be started. It must run to
// its end and lower its flag without a body to push.
TEST(StuntsAlone, WithoutABodyTheStuntsPushNothingAndSaySo) {
  engine::LogCapture log;
  engine::Log::setEchoToStderr(false);
  engine::Engine e;
  engine::Object& crank = e.world().createObject("bicycle_pedals");
  auto* stunts = crank.addComponent<pedalControls>();
  e.frame(kStep);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "`stuntBike` has no rigid body"));
  stunts->StuntBackFlip360();
  // 100 steps are 2 s, past the flip's 1.7 s.
  for (int i = 0; i < 100; ++i) e.frame(kStep);
  EXPECT_FALSE(stunts->stuntIsOn);
  // There is no fixture here to restore the echo, so the test does it itself.
  engine::Log::setEchoToStderr(true);
}

}  // namespace
