/*
 * Checks what the rider sees: the follow camera with its view modes, the pinch zoom of a map
 * camera and the orbit of a showcase camera. The scene is built in two stages: SetUp places the
 * ride controller and the interface objects without running a frame, and start() wires bicycle,
 * camera and overlays before it runs the first one. The zoom and showcase tests use engines of
 * their own instead. The flag for an ended ride is static and outlives a test's engine, so tests
 * that set it put it back at their end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "ride/BIKECamera.h"
#include "ride/DesktopRideKeys.h"
#include "ride/PinchZoom.h"
#include "ride/showcasecam.h"
#include "tests/ride/RideFixture.h"

namespace {

using ride::test::RideFixture;

// The ride watched by the follow camera; the bicycle carries its own view as its first child.
class Cameras : public RideFixture {
 protected:
  ride::BIKECamera* follow = nullptr;
  engine::Camera* lens = nullptr;
  engine::Object* overlay = nullptr;
  engine::Object* dashboard = nullptr;

  void start(std::vector<engine::Vec3> modes) {
    engine::Object& bike = bicycleTemplate();
    // This has to be the bicycle's first child, because bikeViewShown() finds it by position and
    // not by name.
    e.world().createObject("HandlebarView", &bike.transform()).setActive(false);
    ride->playerBIKEs = {bike.ref()};
    auto& cam = e.world().createObject("MainCamera");
    lens = cam.addComponent<engine::Camera>();
    follow = cam.addComponent<ride::BIKECamera>();
    follow->OffectTypes = modes;
    // One rotation per mode, so that each view index has both a position and an angle.
    follow->camRotations.assign(modes.size(), engine::Vec3(10.0f, 0.0f, 0.0f));
    follow->gPLayController = ride;
    overlay = &e.world().createObject("BlackOut");
    overlay->setActive(false);
    ride->BlackOut = *overlay;
    dashboard = &e.world().createObject("DashBoard");
    follow->dashBoad = *dashboard;
    ride->bikeCameraScript = follow;
    frames(1);
  }

  void SetUp() override {
    // The controller needs the scene objects before its start step, so build them first.
    auto& canvas = e.world().createObject("Canvas");
    canvas.addComponent<sound::GamePlaySoundController>();
    canvas.addComponent<ride::UIControl>();
    canvas.addComponent<ride::NitrousIndicator>();
    // The member and the namespace are both called ride. Before :: the compiler looks only for
    // namespaces and types, so ride::GamePlayController still means the namespace.
    ride = e.world().createObject("gameScenario").addComponent<ride::GamePlayController>();
  }

  bool bikeViewShown() { return bike().transform().firstChild()->object().activeSelf(); }

  // Presses the camera button once per entry of `indexAfterPress` and checks each view.
  void pressThrough(const std::vector<engine::Vec3>& modes, const std::vector<int>& indexAfterPress) {
    start(modes);
    for (int index : indexAfterPress) {
      // Hidden again first, so that an active overlay after the press can only come from this
      // press.
      overlay->setActive(false);
      follow->ChangeCamera();
      frames(1);
      const bool handlebar = index == 1;
      EXPECT_EQ(follow->camIndex, index);
      EXPECT_TRUE(overlay->activeSelf()) << "every press flashes the overlay";
      EXPECT_EQ(follow->isInnerCamera, handlebar);
      EXPECT_EQ(bikeViewShown(), handlebar);
      EXPECT_EQ(dashboard->activeSelf(), handlebar);
      EXPECT_EQ(lens->enabled(), !handlebar) << "the bicycle's own camera draws the handlebar view";
      const engine::Vec3 at = follow->transform().position();
      const engine::Vec3 mode = modes[static_cast<std::size_t>(index)];
      // Height is compared with the mode alone, z relative to the bicycle: with mode {0, 3, -7}
      // and the bicycle at z = 20 the camera belongs at y = 3, z = 13.
      EXPECT_FLOAT_EQ(at.y, mode.y);
      EXPECT_NEAR(at.z, bike().transform().position().z + mode.z, 1e-3f) << "follows along the road only";
    }
  }
};

TEST_F(Cameras, ThreeModesCycleThroughTheHandlebarViewAndBack) {
  // Index 2 is the last of three modes, so the next press wraps to 0; the fourth press enters the
  // handlebar view a second time.
  pressThrough({{0, 3, -7}, {0, 1.6f, 0.2f}, {0, 9, -14}}, {1, 2, 0, 1});
}

TEST_F(Cameras, OneModeStaysOnTheOuterViewAndOnlyFlashesTheOverlay) { pressThrough({{0, 3, -7}}, {0, 0, 0}); }

TEST_F(Cameras, KeyboardTurnsTheCameraAndPausesUntilTheRideEnds) {
  start({{0, 3, -7}, {0, 1.6f, 0.2f}});
  e.world().createObject("Keys").addComponent<ride::DesktopRideKeys>()->controller = ride;
  // One frame with the key down and one with it up, so that two taps of the same key count as two
  // presses.
  auto tap = [&](engine::Key key) {
    e.input().press(key);
    frames(1);
    e.input().release(key);
    frames(1);
  };
  tap(engine::Key::C);
  EXPECT_EQ(follow->camIndex, 1);
  tap(engine::Key::P);
  EXPECT_FLOAT_EQ(e.time().timeScale, 0.0f);
  tap(engine::Key::C);
  EXPECT_EQ(follow->camIndex, 1) << "a paused ride keeps its view";
  tap(engine::Key::P);
  EXPECT_FLOAT_EQ(e.time().timeScale, 1.0f);
  ride::GamePlayController::isGameEnded = true;
  // If the keys still acted after the end, the time scale would drop to 0 and the view index would
  // wrap from 1 to 0.
  tap(engine::Key::P);
  tap(engine::Key::C);
  EXPECT_FLOAT_EQ(e.time().timeScale, 1.0f);
  EXPECT_EQ(follow->camIndex, 1);
  ride::GamePlayController::isGameEnded = false;
}

TEST_F(Cameras, AfterTheCrashTheCameraGlidesForAMomentAndStands) {
  start({{0, 3, -7}});
  ride::GamePlayController::isGameEnded = true;
  const engine::Vec3 from = follow->transform().position();
  frames(5);
  EXPECT_GT(follow->transform().position().z, from.z + 0.5f) << "about 0.2 m a frame, forward";

  e.time().timeScale = 0.0f;  // paused: the glide's stop waits too
  // Fifty frames are twice the 25 that end the glide below, so a timer that ignored the pause
  // would have run out here.
  frames(50);
  EXPECT_FLOAT_EQ(follow->speed, 0.2f);
  e.time().timeScale = 1.0f;
  frames(25);
  EXPECT_FLOAT_EQ(follow->speed, 0.0f);
  const engine::Vec3 stood = follow->transform().position();
  frames(10);
  EXPECT_EQ(follow->transform().position(), stood);
  ride::GamePlayController::isGameEnded = false;
}

TEST_F(Cameras, TwoFingersApartZoomInWithinTheLimits) {
  // The 100 px are worth 20: 60 goes to 40, 30 would reach 10 but stops at 15, and 5 would fall
  // below zero but stops at 0.1.
  struct Case {
    bool orthographic;
    float before, after;
  };
  // Fingers 200 px apart moving to 300 px: a pinch of -100 px, 0.2 per pixel.
  for (const Case c : {Case{false, 60.0f, 40.0f}, Case{false, 30.0f, 15.0f}, Case{true, 5.0f, 0.1f}}) {
    engine::Engine engine;
    auto& o = engine.world().createObject("MapCamera");
    auto* camera = o.addComponent<engine::Camera>();
    camera->orthographic = c.orthographic;
    camera->fieldOfView = camera->orthographicSize = c.before;
    o.addComponent<ride::PinchZoom>()->camera = camera;
    engine.input().touchDown(1, {400, 300});
    engine.input().touchDown(2, {600, 300});
    // A frame with both fingers resting gives the pinch its starting gap of 200 px.
    engine.frame(0.02f);
    engine.input().touchMove(1, {350, 300});
    engine.input().touchMove(2, {650, 300});
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.after);
    engine.input().touchUp(2, {650, 300});
    engine.frame(0.02f);
    // With the second finger lifted, this move of 250 px must not be taken for a pinch.
    engine.input().touchMove(1, {100, 300});
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.after)
        << "one finger does not zoom";
  }
}

TEST(Showcase, OrbitsItsPointFacingAlongTheCircle) {
  engine::Engine engine;
  auto& centre = engine.world().createObject("Showroom");
  centre.transform().setPosition({10.0f, 0.0f, 0.0f});
  auto& cam = engine.world().createObject("ShowcaseCamera");
  cam.transform().setPosition({10.0f, 2.0f, -5.0f});
  cam.addComponent<ride::showcasecam>()->rotationPoint = centre;
  // A quarter turn in 4.5 s is 20 degrees a second, or 1.8 a frame. The offset of -5 along z
  // becomes -5 along x, which puts the camera at x = 5 with its height unchanged.
  for (int i = 0; i < 50; ++i) engine.frame(0.09f);  // 4.5 s: 90 degrees
  const engine::Vec3 p = cam.transform().position();
  EXPECT_NEAR(p.x, 5.0f, 1e-3f);
  EXPECT_NEAR(p.y, 2.0f, 1e-4f);
  EXPECT_NEAR(p.z, 0.0f, 1e-3f);
  // Forward is level along x although the camera hangs 2 m above the point, so the facing is
  // towards it in the horizontal plane.
  EXPECT_NEAR(glm::dot(cam.transform().forward(), engine::Vec3(1, 0, 0)), 1.0f, 1e-4f)
      << "still looks at the point";
}

}  // namespace
