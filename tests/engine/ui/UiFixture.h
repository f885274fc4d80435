#pragma once
// An engine with an interface system and a canvas of 800 × 600 reference units on an 800 × 600
// screen (one unit a pixel), helpers to add elements and to press, drag and release the pointer
// over whole frames. Headless: layout and events need no window.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 800;
  static constexpr int kHeight = 600;

  void SetUp() override { makeEngine(); }

  void makeEngine(UiConfig config = {}) {
    engine = std::make_unique<Engine>();
    engine->input().setScreenSize(kWidth, kHeight);
    ui = &engine->addSystem(std::make_unique<UiSystem>(*engine, std::move(config)));
    Object& root = engine->world().createObject("Canvas");
    canvas = root.addComponent<Canvas>();
    canvas->referenceResolution = {static_cast<float>(kWidth), static_cast<float>(kHeight)};
  }

  // An element under `parent` (the canvas when null): anchored at the parent's centre, its pivot
  // at its centre, `at` from the centre, `size` units.
  Object& element(const std::string& name, Vec2 at, Vec2 size, Object* parent = nullptr) {
    Object& o = engine->world().createObject(name, &(parent ? *parent : canvas->object()).transform());
    RectTransform* r = o.addComponent<RectTransform>();
    r->anchoredPosition = at;
    r->sizeDelta = size;
    return o;
  }
  Image& image(const std::string& name, Vec2 at, Vec2 size, Color color = Color::white(),
               Object* parent = nullptr) {
    Image* img = element(name, at, size, parent).addComponent<Image>();
    img->color = color;
    return *img;
  }

  // Screen pixels of a point given from the screen's centre (where elements are anchored).
  static Vec2 screen(Vec2 fromCentre) { return Vec2(kWidth / 2, kHeight / 2) + fromCentre; }

  void frame() { engine->frame(1.0f / 60.0f); }
  void press(Vec2 at) {
    engine->input().pointerMove(at);
    engine->input().pointerDown(at);
    frame();
  }
  void dragTo(Vec2 at) {
    engine->input().pointerMove(at);
    frame();
  }
  void release(Vec2 at) {
    engine->input().pointerUp(at);
    frame();
  }
  void click(Vec2 at) {
    press(at);
    release(at);
  }

  std::unique_ptr<Engine> engine;
  UiSystem* ui = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::test
