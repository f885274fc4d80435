// The stunts ridden by script in the park: a bunny hop clears the log across the lane, a back
// flip off the kicker goes round and lands, the turn-around turns the bicycle about, a running
// stunt puts off a fall, and the on-screen stunt buttons reach the stunts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "StuntParkFixture.h"
#include "bicycle/bicycle_code.h"
#include "bicycle/pedalControls.h"
#include "content/models/StuntPark.h"
#include "engine/input/Input.h"
#include "engine/math/Euler.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using app::test::StuntParkRide;
using app::test::tilt;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kDegrees = 57.29578f;

// Follows how far the bicycle turns about its own sideways and upright axes, frame by frame.
struct TurnCount {
  engine::Quat last;
  float pitch = 0.0f, yaw = 0.0f;  // degrees: nose down and to the right positive
  void start(const engine::Quat& q) {
    last = q;
    pitch = yaw = 0.0f;
  }
  void add(const engine::Quat& q) {
    const engine::Quat d = glm::inverse(last) * q;  // this frame's turn, in the body's own axes
    const float s = d.w < 0.0f ? -2.0f : 2.0f;
    pitch += s * d.x * kDegrees;
    yaw += s * d.y * kDegrees;
    last = q;
  }
};

class StuntParkStunts : public StuntParkRide {
 protected:
  engine::RigidBody* body() { return bike->object().getComponent<engine::RigidBody>(); }
  void frame() { until(now() + kFrame); }
  void press(engine::Key key) {
    run->engine().input().press(key);
    frame();
    run->engine().input().release(key);
  }
  bool wheelOn(const std::string& name) {
    for (engine::WheelCollider* w : {bike->coll_frontWheel.get(), bike->coll_rearWheel.get()}) {
      engine::WheelHit hit;
      if (w->getGroundHit(hit) && hit.collider && hit.collider->object().name() == name) return true;
    }
    return false;
  }
};

// Riding at about 31 km/h, the hop starts 6.5 m before the log: the bicycle rises about 1.4 m,
// leans back about 45 degrees and forward again, flies over the log without a wheel on it and
// rides on upright.
TEST_F(StuntParkStunts, ABunnyHopClearsTheLog) {
  begin("0.5 key_down W\n");
  until(1.0);
  const float rest = body()->position().y;
  while (body()->position().z < content::kLogZ - 6.5f) frame();
  EXPECT_GT(bike->traceSpeed, 28.0f);
  press(engine::Key::Space);
  float top = 0.0f, steepest = 0.0f;
  bool touched = false;
  TurnCount turn;
  turn.start(body()->rotation());
  for (int i = 0; i < 150; ++i) {
    frame();
    turn.add(body()->rotation());
    top = std::max(top, body()->position().y - rest);
    steepest = std::max(steepest, std::fabs(turn.pitch));
    touched = touched || wheelOn("Log");
  }
  EXPECT_FALSE(touched) << "a wheel rolled on the log";
  EXPECT_GT(top, 1.0f);
  EXPECT_LT(top, 2.0f);
  EXPECT_GT(steepest, 20.0f) << "the nose goes up";
  EXPECT_LT(steepest, 70.0f);
  EXPECT_GT(body()->position().z, content::kLogZ + 5.0f);
  EXPECT_FALSE(bike->crashed);
  EXPECT_LT(tilt(bike->traceAngles.x), 5.0f);
  EXPECT_LT(tilt(bike->traceAngles.z), 5.0f);
  std::cout << "bunny hop: top " << top << " m, steepest " << steepest << " degrees\n";
}

// Off the kicker at about 23 km/h: the flip turns the bicycle backwards most of the way round
// in the air (it lands about 320 degrees round, nose up, and the wheels bring it level), with no
// fall while the flip runs; it ends on its wheels, upright.
TEST_F(StuntParkStunts, ABackFlipOffTheKickerLandsOnItsWheels) {
  begin("0.5 key_down W\n");
  until(0.3);
  body()->setPosition({-14.0f, 0.8f, -20.0f});  // in line with the kicker
  while (body()->position().z < 9.0f) frame();  // the front wheel leaves the lip
  EXPECT_GT(bike->traceSpeed, 20.0f);
  press(engine::Key::N);
  TurnCount turn;
  turn.start(body()->rotation());
  float inAir = 0.0f;  // degrees turned before the first landing
  bool crashedInFlip = false;
  for (int i = 0; i < 240; ++i) {
    frame();
    turn.add(body()->rotation());
    const bool grounded = bike->coll_frontWheel->isGrounded() || bike->coll_rearWheel->isGrounded();
    if (i > 30 && grounded && inAir == 0.0f) inAir = turn.pitch;
    if (bike->linkToStunt->stuntIsOn) crashedInFlip = crashedInFlip || bike->crashed;
  }
  EXPECT_FALSE(crashedInFlip);
  EXPECT_LT(inAir, -270.0f) << "backwards, most of the way round";
  EXPECT_LT(turn.pitch, -300.0f);
  EXPECT_FALSE(bike->crashed);
  EXPECT_LT(tilt(bike->traceAngles.x), 10.0f);
  EXPECT_LT(tilt(bike->traceAngles.z), 10.0f);
  std::cout << "back flip: " << -inAir << " degrees round at the landing, " << -turn.pitch
            << " in all, end pitch " << bike->traceAngles.x << "\n";
}

// From a roll at walking pace and at about 14 km/h, the turn-around turns the bicycle about and
// leaves it on its wheels.
TEST_F(StuntParkStunts, TheTurnAroundTurnsTheBicycleAbout) {
  for (double at : {0.6, 3.0}) {
    SCOPED_TRACE(at);
    begin("0.5 key_down W\n");
    until(at);
    press(engine::Key::M);
    EXPECT_TRUE(bike->linkToStunt->stuntIsOn);
    TurnCount turn;
    turn.start(body()->rotation());
    for (int i = 0; i < 150; ++i) {
      frame();
      turn.add(body()->rotation());
    }
    EXPECT_FALSE(bike->linkToStunt->stuntIsOn);
    EXPECT_GT(turn.yaw, 130.0f);
    EXPECT_LT(turn.yaw, 230.0f);
    EXPECT_FALSE(bike->crashed);
    EXPECT_LT(tilt(bike->traceAngles.z), 10.0f);
    std::cout << "turn-around from " << at << " s: " << turn.yaw << " degrees\n";
  }
}

// Laid on its side while a stunt holds the flag, the bicycle does not fall until the flag drops:
// after the half-second hold, or at the first of two flips' ends while the second still runs.
TEST_F(StuntParkStunts, ARunningStuntPutsOffTheFallUntilItsFlagDrops) {
  const struct {
    const char* name;
    std::vector<engine::Key> keys;  // pressed half a second apart
    double flagFor;                 // seconds from the first press
  } cases[] = {{"hold", {engine::Key::Slash}, 0.5}, {"two flips", {engine::Key::N, engine::Key::N}, 1.7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    begin("");
    until(1.0);
    const double start = now();
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      until(start + 0.5 * static_cast<double>(i));
      press(c.keys[i]);
    }
    until(start + c.flagFor - 0.1);
    body()->setRotation(engine::quatFromEuler(0.0f, 0.0f, 90.0f));  // on its side
    body()->setAngularVelocity(engine::Vec3(0.0f));
    frame();
    EXPECT_TRUE(bike->linkToStunt->stuntIsOn);
    EXPECT_FALSE(bike->crashed) << "no fall while the flag is up";
    until(start + c.flagFor + 0.05);
    EXPECT_FALSE(bike->linkToStunt->stuntIsOn);
    EXPECT_TRUE(bike->crashed) << "the fall comes once the flag drops";
  }
}

// The park's on-screen stunt buttons reach the crank's stunts by their names.
TEST_F(StuntParkStunts, TheOnScreenStuntButtonsStartTheStunts) {
  const struct {
    const char* operation;
    bool flag;   // the stunt raises `stuntIsOn`
    float rise;  // metres the bicycle rises within half a second, at least
  } cases[] = {{"Jump", false, 0.8f}, {"Flip360", true, 0.0f}, {"Left180", true, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.operation);
    begin("");
    until(1.0);
    engine::Object* controls = run->engine().world().find("Canvas/Controls");
    ASSERT_NE(controls, nullptr);
    const float rest = body()->position().y;
    controls->sendMessage(c.operation);
    EXPECT_EQ(bike->linkToStunt->stuntIsOn, c.flag);
    float top = 0.0f;
    for (int i = 0; i < 30; ++i) {
      frame();
      top = std::max(top, body()->position().y - rest);
    }
    EXPECT_GE(top, c.rise);
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
  }
}

}  // namespace
