/*
 * Checks that input from keys, on-screen buttons and pointer events ends up as the right axis
 * values and flags on a shared controlHub. The fixture tests build a small world, attach an input
 * component, feed it a press or release and run frames before reading the hub. The layout test
 * works the same way but reads which objects are active. The mass shift and the camera's view
 * angle and roll are pure functions, checked by plain calls without an engine.
 */
#include <gtest/gtest.h>

#include "bicycle/ChangeController.h"
#include "bicycle/MobileControlsButtons.h"
#include "bicycle/camSwitcher.h"
#include "bicycle/controlHub.h"
#include "bicycle/keyboardControls.h"
#include "bicycle/mobileControls.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace {

using engine::Key;

// Members are built in the order written, so the engine has to stay first: the scenario object and
// its hub are made through it.
class ControlsTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 50.0f;
  engine::Engine e{{.seed = 3}};
  engine::Object& scenario = e.world().createObject("gameScenario");
  bicycle::controlHub* hub = scenario.addComponent<bicycle::controlHub>();

  void frames(int n) {
    for (int i = 0; i < n; ++i) e.frame(kFrame);
  }
};

// W's full axis is scaled to 1 / 1.112 = 0.899, just under the 0.9 checked below, while Num2
// reaches exactly 1.0. A divisor of 1.11 would already give 0.9009 and put plain pedalling over
// the limit.
TEST_F(ControlsTest, KeyboardPedalsBelowTheWheelieAndKeyTwoGivesExactlyOne) {
  scenario.addComponent<bicycle::keyboardControls>();
  const struct {
    Key key;
    float vertical;
  } cases[] = {{Key::W, 1.0f / 1.112f}, {Key::S, -1.0f}, {Key::Num2, 1.0f}};
  for (const auto& c : cases) {
    e.input().press(c.key);
    frames(40);  // the smoothed axis has reached its end
    EXPECT_FLOAT_EQ(hub->Vertical, c.vertical) << engine::keyName(c.key);
    EXPECT_EQ(hub->Vertical > 0.9f, c.key == Key::Num2) << engine::keyName(c.key);
    e.input().release(c.key);
    // Forty frames, 0.8 s, let the axis run back to zero, so the next key does not start from this
    // one's leftover.
    frames(40);
    EXPECT_FLOAT_EQ(hub->Vertical, 0.0f);
  }
}

// One call moves the shift by 0.1 and clamps it to -1..1, so 0.95 gives 1.0 and not 1.05. Both
// keys together hold the value; with neither, 0.4 drops to 0 in a single call, with no ramp.
TEST(MassShift, StepsClampAndReturnToZero) {
  const struct {
    float from;
    bool more, less;
    float to;
  } cases[] = {{0.0f, true, false, 0.1f}, {0.95f, true, false, 1.0f}, {-0.95f, false, true, -1.0f},
               {0.4f, true, true, 0.4f},  {0.4f, false, false, 0.0f}, {-1.0f, false, true, -1.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(bicycle::stepMassShift(c.from, c.more, c.less), c.to, 1e-6f)
        << c.from << " " << c.more << c.less;
}

TEST_F(ControlsTest, KeysSetTheFlagsAndReverseLastsOneFrame) {
  scenario.addComponent<bicycle::keyboardControls>();
  const struct {
    Key key;
    // A pointer to member lets one loop read a different hub flag for each key.
    bool bicycle::controlHub::*flag;
  } held[] = {{Key::X, &bicycle::controlHub::rearBrakeOn},
              {Key::R, &bicycle::controlHub::restartBike},
              {Key::RightShift, &bicycle::controlHub::fullRestartBike}};
  for (const auto& c : held) {
    e.input().press(c.key);
    frames(3);
    EXPECT_TRUE(hub->*c.flag) << engine::keyName(c.key);
    e.input().release(c.key);
    frames(1);
    EXPECT_FALSE(hub->*c.flag) << engine::keyName(c.key);
  }
  e.input().press(Key::C);
  frames(1);
  EXPECT_TRUE(hub->reverse);
  frames(1);  // still held, but only the frame of the press asks
  EXPECT_FALSE(hub->reverse);
}

// The throttle gains 0.02 a frame, one unit per second, so 45 frames bring it to its ceiling of
// 0.9.
TEST_F(ControlsTest, ButtonThrottleRampsAndTheWheelieForcesOnePointOne) {
  auto* buttons = e.world().createObject("Controls").addComponent<bicycle::MobileControlsButtons>();
  buttons->outsideControls = hub;
  buttons->RacePressedDown();
  frames(45);  // 0.9 s
  EXPECT_NEAR(hub->Vertical, 0.9f, 1e-4f);
  frames(20);
  EXPECT_FLOAT_EQ(hub->Vertical, 0.9f);  // the ceiling holds

  engine::LogCapture log;
  buttons->WheelingPressedDown();
  frames(1);
  EXPECT_LT(hub->Vertical, 1.0f);  // this frame still writes the ramp
  frames(1);
  EXPECT_FLOAT_EQ(hub->Vertical, 1.1f);
  EXPECT_TRUE(log.contains("Wheelinggggg.....!!!!!"));

  buttons->WheelingPressedUp();
  buttons->RacePressedUp();
  frames(1);
  EXPECT_FLOAT_EQ(hub->Vertical, 0.9f);  // the ceiling drops first, then the ramp decays
  // Ten frames take off 0.2 and leave 0.7. The sixty after them could take off 1.2, so they also
  // show that the decay stops at zero.
  frames(10);
  EXPECT_NEAR(hub->Vertical, 0.9f - 10 * kFrame, 1e-4f);
  frames(60);
  EXPECT_FLOAT_EQ(hub->Vertical, 0.0f);

  buttons->BrakePressedDown();
  buttons->MovementPressedDown(-1.0f);
  frames(1);
  EXPECT_TRUE(hub->rearBrakeOn);
  EXPECT_FLOAT_EQ(hub->Horizontal, -1.0f);
}

TEST_F(ControlsTest, PointerReleaseResetsAxesAndFlagsAndNamedButtonsSetThem) {
  engine::Object& area = e.world().createObject("Joysticks");
  // No hub is handed over here, unlike the buttons' outsideControls, so the component has to find
  // it by itself.
  auto* sticks = area.addComponent<bicycle::mobileControls>();
  frames(1);
  engine::Object& brake = e.world().createObject("Button_X");
  engine::Object& restart = e.world().createObject("Button_Rf");
  engine::Object& other = e.world().createObject("Button_Nothing");
  engine::PointerEvent press;
  press.hovered = brake.ref();
  sticks->onPointerDown(press);
  press.hovered = restart.ref();
  sticks->onPointerDown(press);
  EXPECT_TRUE(hub->rearBrakeOn);
  EXPECT_TRUE(hub->fullRestartBike);
  press.hovered = other.ref();
  sticks->onPointerDown(press);  // an unknown name changes nothing
  EXPECT_TRUE(hub->rearBrakeOn);

  hub->Vertical = 0.7f;
  hub->Horizontal = -0.3f;
  hub->VerticalMassShift = 0.5f;
  hub->HorizontalMassShift = 0.2f;
  hub->restartBike = hub->reverse = true;
  // The event still hovers over Button_Nothing, so the reset does not depend on releasing over the
  // button that set a flag.
  sticks->onPointerUp(press);
  EXPECT_FALSE(hub->rearBrakeOn || hub->restartBike || hub->fullRestartBike || hub->reverse);
  EXPECT_EQ(hub->Vertical + hub->Horizontal + hub->VerticalMassShift + hub->HorizontalMassShift, 0.0f);
}

TEST_F(ControlsTest, LayoutSwitchShowsOneLayoutAndLogs) {
  engine::Object& controls = e.world().createObject("Controls");
  auto* buttons = controls.addComponent<bicycle::MobileControlsButtons>();
  auto* change = controls.addComponent<bicycle::ChangeController>();
  engine::Object& buttonsGroup = e.world().createObject("Buttons");
  engine::Object& sticksGroup = e.world().createObject("Joysticks");
  engine::Object& wheelie = e.world().createObject("WheelingButton");
  change->Buttons = buttonsGroup.ref();
  change->Joysticks = sticksGroup.ref();
  change->WheelingButton = wheelie.ref();
  frames(1);
  EXPECT_TRUE(buttonsGroup.activeSelf());
  EXPECT_FALSE(sticksGroup.activeSelf());

  engine::LogCapture log;
  change->JoystickControlsOn();
  // Hiding the group is not enough: the buttons component sits on another object and has to be
  // disabled separately.
  EXPECT_FALSE(buttonsGroup.activeSelf() || wheelie.activeSelf() || buttons->enabled());
  EXPECT_TRUE(sticksGroup.activeSelf());
  EXPECT_TRUE(log.contains("Contols changed to Joystick."));
  change->ButtonControlsOn();
  EXPECT_TRUE(buttonsGroup.activeSelf() && wheelie.activeSelf() && buttons->enabled());
  EXPECT_FALSE(sticksGroup.activeSelf());
  EXPECT_TRUE(log.contains("Contols changed to Buttons."));
}

// The margin is one step of 10 * 0.02 = 0.2 degrees around each expected value, so full throttle
// must end between about 84.6 and 85, because the value may hover a step short of its limit.
TEST(ChaseCamera, FieldOfViewStaysInItsRangeAndSettlesAtSixty) {
  const struct {
    float vertical, expectedAfterLong;
  } cases[] = {{1.0f, 85.0f - 10.0f * 0.02f}, {-1.0f, 50.0f + 10.0f * 0.02f}, {0.0f, 60.0f}};
  for (const auto& c : cases) {
    float fov = 60.0f;
    for (int i = 0; i < 1000; ++i) {
      fov = bicycle::camSwitcher::nextFieldOfView(fov, c.vertical, 0.02f);
      ASSERT_GE(fov, 50.0f);
      ASSERT_LE(fov, 85.0f);
    }
    EXPECT_NEAR(fov, c.expectedAfterLong, 10.0f * 0.02f + 1e-3f) << c.vertical;
  }
  // The roll follows a tenth of the lean either way, and holds when level.
  EXPECT_FLOAT_EQ(bicycle::camSwitcher::rollFor(30.0f, 7.0f), 3.0f);
  // 330 degrees is a lean of 30 the other way, so the result is -30 / 10 = -3 and not 33.
  EXPECT_FLOAT_EQ(bicycle::camSwitcher::rollFor(330.0f, 7.0f), -3.0f);
  EXPECT_FLOAT_EQ(bicycle::camSwitcher::rollFor(0.0f, 7.0f), 7.0f);
}

}  // namespace
