/*
 * Checks that fitting the camera keeps interface buttons at their screen edges, at the canvas's
 * scale, when the window changes shape. A test sets the window size, runs a frame for the fit to
 * act, and projects the buttons back to pixels.
 */
#include "ride/HudViewFit.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

// An interface camera 10 m tall at 16:9 with the ride's canvas, a button in its top-right
// corner and one at the bottom's middle.
class HudViewFitTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the engine comes first and the objects
  // made from it follow.
  engine::Engine e{{.seed = 1}};
  engine::Object& rig = e.world().createObject("HudCamera");
  engine::Camera* camera = rig.addComponent<engine::Camera>();
  ride::HudViewFit* fit = nullptr;
  engine::Object& corner = e.world().createObject("Corner");
  engine::Object& bottom = e.world().createObject("Bottom");

  HudViewFitTest() {
    camera->orthographic = true;
    rig.transform().setPosition({0.0f, -2000.0f, 0.0f});
    auto* canvas = e.world().createObject("Canvas").addComponent<engine::Canvas>();
    canvas->referenceResolution = {1280, 720};
    canvas->matchWidthOrHeight = 0.5f;
    fit = rig.addComponent<ride::HudViewFit>();
    fit->canvas = canvas;
    // An anchor holds an edge direction from -1 to 1 and an offset in metres from that edge: the
    // corner button sits 1 m in from the right and 0.8 m below the top, 10 m in front of the
    // camera.
    fit->anchors = {{corner, {1.0f, 1.0f}, {-1.0f, -0.8f, 10.0f}},
                    {bottom, {0.0f, -1.0f}, {0.0f, 1.0f, 10.0f}}};
  }
  void frame() { e.frame(1.0f / 60.0f); }
  // Pixels from the window's right and top edges to the corner button's centre.
  engine::Vec2 cornerFromEdges() const {
    // Screen y grows upwards, so the distance to the top edge is the height minus y.
    const engine::Vec3 p = camera->worldToScreenPoint(corner.transform().position());
    return {static_cast<float>(camera->screenWidth()) - p.x,
            static_cast<float>(camera->screenHeight()) - p.y};
  }
};

TEST_F(HudViewFitTest, EachShapeKeepsTheButtonsAtTheirEdgesAtTheCanvasScale) {
  const struct { int width, height; } kShapes[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
  for (const auto& s : kShapes) {
    e.input().setScreenSize(s.width, s.height);
    frame();
    // The reference height of 720 over 10 m gives 72 pixels per metre before scaling. At 1280x720
    // the scale is 1, so the half height is 360 / 72 = 5 m and the corner button lies 72 and 57.6
    // pixels from its edges.
    const float perMetre = 72.0f * fit->canvas->scaleFactorFor({static_cast<float>(s.width),
                                                                static_cast<float>(s.height)});  // pixels
    EXPECT_NEAR(camera->orthographicSize, 0.5f * static_cast<float>(s.height) / perMetre, 1e-3f) << s.width;
    const engine::Vec2 edges = cornerFromEdges();
    EXPECT_NEAR(edges.x, perMetre * 1.0f, 0.5f) << s.width << "x" << s.height;
    EXPECT_NEAR(edges.y, perMetre * 0.8f, 0.5f) << s.width << "x" << s.height;
    const engine::Vec3 b = camera->worldToScreenPoint(bottom.transform().position());
    EXPECT_NEAR(b.x, 0.5f * static_cast<float>(s.width), 0.5f);
    EXPECT_NEAR(b.y, perMetre, 0.5f);
    EXPECT_NEAR(b.z, 10.0f, 1e-3f);  // the distance in front of the camera stays
  }
  // At 16:9 the view is the 10 m the buttons were laid out on.
  e.input().setScreenSize(1280, 720);
  frame();
  EXPECT_NEAR(camera->orthographicSize, 5.0f, 1e-4f);
}

TEST_F(HudViewFitTest, APerspectiveCameraIsLeftAloneWithOneWarning) {
  // Changed before the first frame, so the fit never runs with the fixture's orthographic setting.
  camera->orthographic = false;
  camera->orthographicSize = 3.0f;
  engine::LogCapture log;
  frame();
  // The resize gives the fit a second occasion to complain, yet the warning must come just once.
  e.input().setScreenSize(1024, 768);
  frame();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3.0f);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "needs an orthographic camera"));
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
}

}  // namespace
