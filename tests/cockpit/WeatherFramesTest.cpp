// Real frames of the weather, drawn offscreen (SDL's offscreen driver on Mesa's software
// renderer): fog pulls far things towards its colour, rain and snow show in front of the camera.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "cockpit/EffectController.h"
#include "content/models/WeatherEffects.h"
#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsService.h"

namespace {

using engine::Color;
using engine::Vec3;

// Renders the weather into a small offscreen window and judges it by the pixels read back. Each
// case drops the running engine and window, sets up new ones, stores its option number, builds the
// scene around that choice and steps a few frames before reading the screen. The fog test samples
// two points on boxes at different depths, while the rain and snow test counts how many pixels
// leave the black background.
constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr Color kHaze = Color::bytes(128, 140, 150);

// Takes the largest difference of the three channels and ignores alpha, so a limit on it bounds
// each channel. Pure red against kHaze differs by about 0.50, 0.55 and 0.59 and gives 0.59, far
// more than the limits used below, so a pixel cannot pass as both.
float distance(Color a, Color b) {
  return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// A camera looking down +z at a black background, the weather with the camera's rain and snow
// as the ride builds them, a scene haze of kHaze, and whatever boxes a test adds.
class WeatherFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = engine::Window::open({.width = kWidth, .height = kHeight, .offscreen = true});
    ASSERT_NE(window, nullptr);
    e = std::make_unique<engine::Engine>();
    renderer = &e->addSystem(std::make_unique<engine::RenderSystem>(*e, window.get()));
    store = &e->addSystem(std::make_unique<engine::SettingsService>(engine::SettingsStore())).store();
  }
  // The engine goes first because its render system was built on the raw window pointer. Tests
  // also call this by hand between cases; renderer and store point into the old engine until SetUp
  // assigns them again.
  void TearDown() override {
    e.reset();
    window.reset();
  }

  void scene(int option) {
    // Stored before the weather component exists, so the choice is in place whenever the component
    // reads it.
    store->setInt(core::StoreKeys::SelectedOptionNum, option);
    engine::World& world = e->world();
    auto* look = world.createObject("Look").addComponent<engine::RenderSettings>();
    look->fogColor = kHaze;
    engine::Object& cam = world.createObject("MainCamera");
    auto* camera = cam.addComponent<engine::Camera>();
    camera->clearFlags = engine::ClearMode::SolidColor;
    camera->backgroundColor = Color::black();
    camera->farClipPlane = 500.0f;
    auto* effects = world.createObject("Weather").addComponent<cockpit::EffectController>();
    effects->MainCameraRain =
        content::buildPrecipitation(world, content::Precipitation::Rain, "MainCameraRain",
                                    {.centre = Vec3(0, 2, 10), .size = Vec3(18, 9, 14)}, &cam.transform());
    effects->MainCameraSnow =
        content::buildPrecipitation(world, content::Precipitation::Snow, "MainCameraSnow",
                                    {.centre = Vec3(0, 2, 11), .size = Vec3(22, 10, 16)}, &cam.transform());
  }
  void box(Vec3 at, Vec3 size) {
    engine::Object& o = e->world().createObject("Box");
    o.transform().setPosition(at);
    auto red = std::make_shared<engine::Material>(Color::red(), engine::Shading::Unlit);
    o.addComponent<engine::MeshRenderer>(engine::meshes::shared(engine::meshes::box(size)), red);
  }
  std::shared_ptr<engine::Texture> frame() {
    // Only 0.05 s of game time passes, so rain or snow has to be visible almost from the start.
    for (int i = 0; i < 3; ++i) e->frame(1.0f / 60.0f);
    return renderer->readScreen();
  }
  // Works only on the black clear colour that scene sets. The 0.15 limit leaves out pixels too
  // faint to count as drawn.
  static int litPixels(const engine::Texture& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) n += distance(t.pixel(x, y), Color::black()) > 0.15f;
    return n;
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> e;
  engine::RenderSystem* renderer = nullptr;
  engine::SettingsStore* store = nullptr;
};

TEST_F(WeatherFrames, FogPullsFarThingsToItsColourAndLeavesNearOnes) {
  const struct {
    int option;
    bool farHazed;
  } cases[] = {{0, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    TearDown();
    SetUp();
    scene(c.option);
    box({0, 0, 120}, {80, 60, 1});      // far: fills the middle of the picture
    box({-3.2f, -1.4f, 6}, {1, 1, 1});  // near: lower left
    auto shot = frame();
    const Color far = shot->pixel(kWidth / 2, kHeight / 2);
    // The near box's centre as a pixel: at depth 6 one unit covers about 26 pixels, so 3.2 left is
    // 83 and 1.4 down is 36. Going down subtracts from y, so pixel rows count from the bottom.
    const Color near = shot->pixel(kWidth / 2 - 83, kHeight / 2 - 36);
    EXPECT_LT(distance(near, Color::red()), 0.05f) << "near things keep their colour";
    if (c.farHazed) {
      EXPECT_LT(distance(far, kHaze), 0.12f) << far.r << " " << far.g << " " << far.b;
    } else {
      EXPECT_LT(distance(far, Color::red()), 0.05f);
    }
  }
}

TEST_F(WeatherFrames, RainAndSnowDrawInFrontOfTheCamera) {
  const struct {
    int option;
    int atLeast;  // pixels of 320 × 180
    // Fog without any box must light no pixel at all: the haze may tint drawn things but not the
    // cleared background. For rain and snow the upper limit is a third of the picture, 19200
    // pixels.
    int atMost;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 300, kWidth * kHeight / 3}, {3, 300, kWidth * kHeight / 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    TearDown();
    SetUp();
    scene(c.option);
    const int lit = litPixels(*frame());
    EXPECT_GE(lit, c.atLeast);
    EXPECT_LE(lit, c.atMost) << "the view stays clear enough to ride";
  }
}

}  // namespace
