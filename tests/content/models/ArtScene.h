#pragma once
// A small lit stage drawn offscreen for looking at the art: a sun, a sky-blue background, a
// camera, and a picture written into the build folder for a person to look at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/models/ArtKit.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace content::test {

class ArtScene : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 360;
  static constexpr engine::Color kBackground = engine::Color::bytes(20, 24, 60);

  void SetUp() override {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = engine::Window::open({.width = kWidth, .height = kHeight, .offscreen = true, .vSyncCount = 0});
    ASSERT_NE(window, nullptr);
    engine = std::make_unique<engine::Engine>();
    renderer = &engine->addSystem(std::make_unique<engine::RenderSystem>(*engine, window.get()));
    engine::Object& sun = world().createObject("Sun");
    sun.transform().setEulerAngles({45, -35, 0});
    sun.addComponent<engine::Light>(engine::LightType::Directional)->intensity = 1.1f;
    engine::Object& look = world().createObject("Look");
    look.addComponent<engine::RenderSettings>()->ambientLight = engine::Color::bytes(85, 90, 105);
  }
  void TearDown() override {
    engine.reset();
    window.reset();
  }

  engine::World& world() { return engine->world(); }

  engine::Camera& camera(engine::Vec3 position, engine::Vec3 target, float fov = 40.0f) {
    engine::Object& o = world().createObject("Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(position);
    o.transform().lookAt(target);
    // The sun shines from over the camera's shoulder, so what it looks at is lit.
    if (engine::Object* sun = world().find("Sun"))
      sun->transform().setRotation(o.transform().rotation() * engine::quatFromEuler(25, 30, 0));
    auto* c = o.addComponent<engine::Camera>();
    c->clearFlags = engine::ClearMode::SolidColor;
    c->backgroundColor = kBackground;
    c->fieldOfView = fov;
    return *c;
  }

  // Draws a frame, writes it as <name>.png in the build folder and gives the picture back.
  std::shared_ptr<engine::Texture> shoot(const std::string& name) {
    engine->frame(1.0f / 60.0f);
    auto picture = renderer->readScreen();
    const auto file = std::filesystem::current_path() / (name + ".png");
    EXPECT_TRUE(renderer->capture(file)) << file;
    return picture;
  }

  // The share of pixels that differ from the background.
  static float coverage(const engine::Texture& t) {
    int hit = 0;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x) {
        const engine::Color c = t.pixel(x, y);
        if (std::abs(c.r - kBackground.r) + std::abs(c.g - kBackground.g) + std::abs(c.b - kBackground.b) >
            0.06f)
          ++hit;
      }
    return static_cast<float>(hit) / static_cast<float>(t.width() * t.height());
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  engine::RenderSystem* renderer = nullptr;
  ArtKit kit;
};

}  // namespace content::test
