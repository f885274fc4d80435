// The physics bicycle ridden by script in its park: it rolls straight and stays up, leans into a
// held turn and comes back, a hard front brake lifts the rear wheel, and a fall is undone by a held restart
// (in place, lifted, upright) or a full restart at the park's start; Escape leaves for the main menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "StuntParkFixture.h"
#include "bicycle/bicycle_code.h"
#include "bicycle/bike_sound.h"
#include "bicycle/controlHub.h"
#include "bicycle/skidMarks.h"
#include "bicycle/skidMarksDestroy.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Euler.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using app::test::StuntParkRide;
using app::test::tilt;

TEST_F(StuntParkRide, RollsStraightAndStaysUpThenLeansIntoAHeldTurnAndComesBack) {
  begin("0.5 key_down W\n4 key_down D\n6 key_up D\n");
  until(4.0);
  EXPECT_GT(bike->traceSpeed, 15.0f);
  EXPECT_LT(std::fabs(bike->tracePosition.x), 0.05f);  // straight down the lane
  EXPECT_LT(tilt(bike->traceAngles.z), 2.0f);
  until(5.5);
  const float lean = bike->traceAngles.z;
  EXPECT_GT(lean, 180.0f);  // leaning right, into the right-hand turn
  EXPECT_GT(tilt(lean), 15.0f);
  EXPECT_GT(bike->tracePosition.x, 1.0f);
  until(9.0);
  EXPECT_LT(tilt(bike->traceAngles.z), 5.0f);  // upright again
  EXPECT_FALSE(bike->crashed);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// Braking hard from about 23 km/h: the nose dips, the rear wheel leaves the ground for a while
// (about 10 degrees and half a second), and the bicycle stops on its wheels.
TEST_F(StuntParkRide, AHardFrontBrakeLiftsTheRearWheel) {
  begin("0.5 key_down W\n5 key_up W\n5 key_down S\n9 key_up S\n");
  until(5.0);
  EXPECT_GT(bike->traceSpeed, 20.0f);
  const float z = bike->tracePosition.z;
  float peakPitch = 0.0f;  // degrees, nose down
  double rearOff = 0.0;    // seconds with only the front wheel on the ground
  const double frame = 1.0 / 60.0;
  while (run->engine().time().unscaledTime < 8.5) {
    until(run->engine().time().unscaledTime + frame);
    const float x = bike->traceAngles.x;
    if (x < 180.0f) peakPitch = std::max(peakPitch, x);
    if (!bike->coll_rearWheel->isGrounded() && bike->coll_frontWheel->isGrounded()) rearOff += frame;
  }
  EXPECT_GT(peakPitch, 6.0f);
  EXPECT_GT(rearOff, 0.25);
  EXPECT_LT(bike->traceSpeed, 1.0f);
  EXPECT_LT(bike->tracePosition.z - z, 6.0f);  // a short stop
  EXPECT_FALSE(bike->crashed);
}

// A hard rear-brake skid from about 23 km/h is heard and leaves a chain of full-width marks
// behind the rear wheel; a front-brake stop after it leaves narrower ones under the front wheel.
TEST_F(StuntParkRide, SkidsAreHeardAndLeaveMarksBehindTheSkiddingWheel) {
  begin(
      "0.5 key_down W\n5 key_up W\n5 key_down X\n8 key_up X\n8 key_down W\n12 key_up W\n12 key_down S\n16 "
      "key_up S\n");
  auto* sound = bike->object().getComponent<bicycle::bike_sound>();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(bike->object().getComponent<bicycle::skidMarks>(), nullptr);
  auto widths = [&] {
    std::map<float, int> count;
    for (auto* m : run->engine().world().findObjectsOfType<bicycle::skidMarksDestroy>())
      ++count[m->object().transform().localScale().x];
    return count;
  };
  until(5.0);
  EXPECT_TRUE(widths().empty());
  bool heard = false;
  while (run->engine().time().unscaledTime < 6.0) {
    until(run->engine().time().unscaledTime + 1.0 / 60.0);
    heard |= sound->isSkidingRear && sound->skidSound->isPlaying();
  }
  EXPECT_TRUE(heard);
  until(8.0);
  const int rearMarks = widths()[bicycle::skidMarks::kRearWidth];
  EXPECT_GT(rearMarks, 10);
  EXPECT_EQ(widths().size(), 1u) << "the rear wheel's marks only";
  EXPECT_FALSE(sound->isSkidingRear) << "silent once stopped";
  until(16.0);
  EXPECT_GT(widths()[bicycle::skidMarks::kFrontWidth], 5);
  EXPECT_EQ(widths()[bicycle::skidMarks::kRearWidth], rearMarks) << "still there, 30 s is not over";
  EXPECT_FALSE(bike->crashed);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(StuntParkRide, AFallEndsTheRideUntilARestartRightsIt) {
  begin(
      "0.5 key_down R\n0.54 key_up R\n3 key_down R\n3 key_down RightShift\n4 key_up R\n4 key_up "
      "RightShift\n");
  until(0.4);
  // Knock it over: laid on its side, it is in the roll window and stays down.
  auto* body = bike->object().getComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  body->setRotation(engine::quatFromEuler(0.0f, 30.0f, 80.0f));
  until(0.5);
  EXPECT_TRUE(bike->crashed);
  // Held steps: lifted 0.1 m in each, set upright with its yaw kept, at rest.
  const float before = body->position().y;
  until(0.56);
  EXPECT_FALSE(bike->crashed);
  EXPECT_GT(body->position().y - before, 0.9f * bicycle::bicycle_code::kRestartLift);
  EXPECT_NEAR(bike->traceAngles.y, 30.0f, 2.0f);  // as it lay, give or take its slide
  EXPECT_LT(tilt(bike->traceAngles.z), 0.5f);
  until(2.9);
  EXPECT_FALSE(bike->crashed);
  EXPECT_LT(tilt(bike->traceAngles.z), 2.0f);
  EXPECT_GT(std::fabs(body->position().z + 11.0f) + std::fabs(body->position().x), 1e-3f);
  until(3.5);
  // A full restart puts it at the park's start (lifted in each held step), facing +z.
  const engine::Vec3 p = body->position();
  EXPECT_NEAR(p.x, 0.0f, 1e-3f);
  EXPECT_NEAR(p.z, -11.0f, 1e-3f);
  EXPECT_NEAR(p.y, 1.1f, 0.05f);
  EXPECT_LT(tilt(bike->traceAngles.y), 0.5f);
}

TEST_F(StuntParkRide, ReverseTogglesOnceAtAStandstill) {
  begin("2 key_down C\n2.1 key_up C\n3 key_down W\n4 key_down C\n4.1 key_up C\n");
  until(1.9);
  EXPECT_FALSE(bicycle::bicycle_code::isReverseOn);
  until(2.5);
  EXPECT_TRUE(bicycle::bicycle_code::isReverseOn);
  const float z = bike->tracePosition.z;
  until(4.0);
  EXPECT_LT(bike->tracePosition.z, z - 0.01f);  // pedalling in reverse rolls it backwards
  until(5.5);
  EXPECT_TRUE(bicycle::bicycle_code::isReverseOn)
      << "asked while rolling: the request waits for a standstill";
}

TEST_F(StuntParkRide, EscapeGoesBackToTheMainMenuThroughTheLoadingScene) {
  begin("1 key_down Escape\n1.05 key_up Escape\n");
  until(1.1);
  EXPECT_EQ(run->engine().scenes().currentName(), "TOLVInGameLoadingAnimated");
  until(8.0);
  EXPECT_EQ(run->engine().scenes().currentName(), "MainMenu");
}

// The joystick layout on the park's own interface (1280 × 720): the right stick spans x 850..1110,
// y 30..290 pixels, the left one x 40..200, y 10..170.
TEST_F(StuntParkRide, TwoSticksWorkAtOnceAndReleasingResetsEverything) {
  begin("");
  until(0.5);
  engine::Object* controls = run->engine().world().find("Canvas/Controls");
  ASSERT_NE(controls, nullptr);
  controls->sendMessage("JoystickControlsOn");
  until(0.6);
  auto* hub = run->engine().world().find("gameScenario")->getComponent<bicycle::controlHub>();
  engine::Input& in = run->engine().input();
  in.touchDown(0, {980, 160});  // the right stick's middle
  until(0.65);
  in.touchMove(0, {1110, 290});  // its top-right corner: full pedal and full right, held to length 1
  until(0.7);
  EXPECT_NEAR(hub->Vertical, 0.7071f, 1e-3f);
  EXPECT_NEAR(hub->Horizontal, 0.7071f, 1e-3f);
  in.touchDown(1, {120, 90});  // a second finger on the left stick
  until(0.75);
  in.touchMove(1, {120, 160});  // the rider's weight forward
  until(0.8);
  EXPECT_NEAR(hub->VerticalMassShift, 0.875f, 1e-3f);
  EXPECT_NEAR(hub->Vertical, 0.7071f, 1e-3f);  // the first finger still pedals
  in.touchMove(1, {300, 400});                 // left half, above 170 px: no stick follows it
  until(0.85);
  EXPECT_NEAR(hub->VerticalMassShift, 0.875f, 1e-3f);
  in.touchUp(1, {300, 400});
  in.touchUp(0, {1110, 290});
  until(0.95);
  EXPECT_EQ(hub->Vertical, 0.0f);
  EXPECT_EQ(hub->Horizontal, 0.0f);
  EXPECT_EQ(hub->VerticalMassShift, 0.0f);
  EXPECT_EQ(hub->HorizontalMassShift, 0.0f);
}

}  // namespace
