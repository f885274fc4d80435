// What scripts and the platform feed in reaches the state components read.

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// Ends the open frame before starting the next, so whatever a test fed in beforehand has lost its
// one-frame part, such as text and wheel, while held keys act on the tilt for another kFrame.
void frame(Input& in) {
  in.endFrame();
  in.beginFrame(kFrame);
}

TEST(InputTest, HeldKeysEaseTheTiltToFullAndBackToLevel) {
  Input in;
  in.press(Key::Right);
  std::vector<float> tilt;
  for (int i = 0; i < 5; ++i) {
    frame(in);
    tilt.push_back(in.acceleration().x);
  }
  // 3 g per second at 0.1 s a frame: 0.3, 0.6, 0.9, then held at 1.
  EXPECT_NEAR(tilt[0], 0.3f, 1e-5f);
  EXPECT_NEAR(tilt[2], 0.9f, 1e-5f);
  EXPECT_FLOAT_EQ(tilt[4], 1.0f);
  in.release(Key::Right);
  // At 0.3 a frame the way back from 1 is 0.7, 0.4, 0.1 and then a stop at 0; without the stop the
  // fourth frame would reach -0.2.
  for (int i = 0; i < 4; ++i) frame(in);
  EXPECT_FLOAT_EQ(in.acceleration().x, 0.0f);

  in.press(Key::A);
  frame(in);
  EXPECT_NEAR(in.acceleration().x, -0.3f, 1e-5f);
}

TEST(InputTest, ScriptedTiltStaysWhileNoKeyMovesIt) {
  Input in;
  in.setTilt(0.6f);
  frame(in);
  // A second frame shows that a tilt set by script is not eased back to level, as it is after a
  // key is released.
  frame(in);
  EXPECT_FLOAT_EQ(in.acceleration().x, 0.6f);
}

TEST(InputTest, StickTiltsDirectlyAndAnAccelerometerOverridesKeys) {
  Input in;
  in.setAxisValue("Horizontal", -0.5f);
  frame(in);
  EXPECT_FLOAT_EQ(in.acceleration().x, -0.5f);
  EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -0.5f);

  Input phone;
  phone.setAccelerometerPresent(true);
  phone.setAcceleration({0.25f, 0.0f, -0.97f});
  phone.press(Key::Right);
  frame(phone);
  // The held key alone would give 0.3 after this frame, so 0.25 can only come from the sensor.
  EXPECT_FLOAT_EQ(phone.acceleration().x, 0.25f);
}

TEST(InputTest, FirstFingerIsThePrimaryPointerAndTouchesTrackMovement) {
  Input in;
  in.touchDown(7, {100, 200});
  in.touchDown(8, {300, 200});
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), Vec2(100, 200));
  frame(in);
  in.touchMove(8, {350, 200});  // the second finger does not move the pointer
  in.touchMove(7, {90, 210});
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(1).deltaPosition, Vec2(50, 0));
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Moved);
  EXPECT_EQ(in.mousePosition(), Vec2(90, 210));
  EXPECT_TRUE(in.getMouseButton(0));
  frame(in);
  in.touchUp(7, {90, 210});
  EXPECT_TRUE(in.getMouseButtonUp(0));
  frame(in);
  // The lifted finger leaves the list once its frame has ended. Finger 8 is still down, yet it
  // does not take over as the held button.
  EXPECT_EQ(in.touchCount(), 1);
  EXPECT_FALSE(in.getMouseButton(0));
}

TEST(InputTest, TypedTextAndWheelLastOneFrame) {
  Input in;
  in.addText("Ré");
  in.addText("my");
  in.scroll({0, 2});
  in.pointerMove({10, 10});
  in.pointerMove({15, 7});
  EXPECT_EQ(in.inputString(), "Rémy");
  EXPECT_EQ(in.mouseScrollDelta(), Vec2(0, 2));
  // Movement adds up over the frame: (10, 10) from the origin, then (5, -3), makes (15, 7).
  EXPECT_EQ(in.mouseDelta(), Vec2(15, 7));
  // The axes report a tenth of the raw amount: 15 pixels give 1.5 and 2 wheel steps give 0.2.
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.2f);
  frame(in);
  EXPECT_EQ(in.inputString(), "");
  EXPECT_EQ(in.mouseScrollDelta(), Vec2(0));
  EXPECT_EQ(in.mouseDelta(), Vec2(0));
  EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 0.0f);
}

TEST(InputTest, KeyNamesIncludeSlashAndRightShift) {
  EXPECT_EQ(keyFromName("/"), Key::Slash);
  EXPECT_EQ(keyName(Key::Slash), "/");
  EXPECT_EQ(keyFromName("rightshift"), Key::RightShift);
}

}  // namespace
}  // namespace engine
