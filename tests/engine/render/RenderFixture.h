#pragma once
// Real frames drawn offscreen (SDL's offscreen driver on Mesa's software renderer): an engine
// with a render system, a small window and helpers to build scenes and read pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace engine::test {

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override {
    // No X server and no Wayland: the EGL offscreen driver, chosen before SDL starts.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = Window::open({.width = kWidth, .height = kHeight, .offscreen = true});
    ASSERT_NE(window, nullptr);
    engine = std::make_unique<Engine>();
    renderer = &engine->addSystem(std::make_unique<RenderSystem>(*engine, window.get()));
  }
  void TearDown() override {
    engine.reset();
    window.reset();
  }

  // A camera at `position` looking along +z (or at `target`).
  Camera& addCamera(Vec3 position = Vec3(0, 0, -5), Color background = Color::black()) {
    Object& o = engine->world().createObject("Camera");
    o.setTag("MainCamera");
    o.transform().setPosition(position);
    Camera* c = o.addComponent<Camera>();
    c->clearFlags = ClearMode::SolidColor;
    c->backgroundColor = background;
    return *c;
  }
  MeshRenderer& addBox(Vec3 position, std::shared_ptr<Material> material, Vec3 size = Vec3(1.0f)) {
    Object& o = engine->world().createObject("Box");
    o.transform().setPosition(position);
    return *o.addComponent<MeshRenderer>(meshes::shared(meshes::box(size)), std::move(material));
  }
  std::shared_ptr<Texture> frame() {
    engine->frame(1.0f / 60.0f);
    return renderer->readScreen();
  }
  static Color centre(const Texture& t) { return t.pixel(t.width() / 2, t.height() / 2); }

  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  RenderSystem* renderer = nullptr;
};

// Channel closeness for pixels read back from 8-bit colour.
inline ::testing::AssertionResult near(Color a, Color b, float tolerance = 0.02f) {
  const float d = std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
  if (d <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g << ", " << b.b << ")";
}

}  // namespace engine::test
