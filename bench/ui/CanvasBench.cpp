// The cost of one interface frame.
//
// BM_CanvasFrame: a menu of 300 elements (20 rows, each a background with a horizontal layout of
// three buttons with their captions and eight icons; 60 texts in all, five of them counters that
// change every frame) under a 1280 × 720 canvas, with the pointer moving over the buttons and a
// click every tenth frame. One iteration is one whole engine frame: the 3D clear, the layout,
// the pointer events and the interface drawn offscreen on Mesa's software renderer, waited for
// until the GPU is done. Goal: at most 1 ms.
// BM_CanvasFrameSubmit: the same frame timed up to the point the GL commands are handed over
// (the wait for the software rasteriser is left out of the timing): what the engine itself costs.
// BM_CanvasLayoutAndInput: the same menu with no window, layout and events only.
// BM_EmptyFrame: the frame without the menu (the 3D clear and the wait), for comparison.
// allThreadsUs: CPU time of every thread of the process per frame (the rasteriser's threads
// included): the work the frame costs, which swings less with the machine's other load than
// the wall time does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

struct Menu {
  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  UiSystem* ui = nullptr;
  RenderSystem* renderer = nullptr;
  std::vector<Text*> counters;
  int elements = 0, texts = 0, clicks = 0, frame = 0;

  explicit Menu(bool drawing, bool withMenu = true) {
    if (drawing) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      setenv("SDL_VIDEODRIVER", "offscreen", 1);
      window = Window::open({.width = kWidth, .height = kHeight, .offscreen = true, .vSyncCount = 0});
    }
    engine = std::make_unique<Engine>();
    engine->input().setScreenSize(kWidth, kHeight);
    ui = &engine->addSystem(std::make_unique<UiSystem>(*engine));
    renderer = &engine->addSystem(std::make_unique<RenderSystem>(*engine, window.get()));
    Camera* cam = engine->world().createObject("Camera").addComponent<Camera>();
    cam->clearFlags = ClearMode::SolidColor;

    if (!withMenu) return;
    Object& root = engine->world().createObject("Canvas");
    root.addComponent<Canvas>()->referenceResolution = {kWidth, kHeight};
    auto icon = std::make_shared<Texture>(32, 32, Color::bytes(255, 200, 0));
    for (int row = 0; row < 20; ++row) {
      Object& bar =
          add("Row" + std::to_string(row), root, {0, 330 - 34.0f * static_cast<float>(row)}, {1200, 32});
      bar.addComponent<Image>()->color = Color::bytes(30, 40, 60, 200);
      auto* layout = bar.addComponent<HorizontalLayoutGroup>();
      layout->spacing = 8;
      layout->padding.left = 8;
      layout->childAlignment = TextAnchor::MiddleLeft;
      for (int b = 0; b < 3; ++b) {
        Object& button = add("Button" + std::to_string(b), bar, {0, 0}, {180, 28});
        button.addComponent<Image>()->color = Color::bytes(70, 110, 200);
        button.addComponent<Button>()->onClick.addListener([this] { ++clicks; });
        Object& caption = add("Text", button, {0, 0}, {0, 0});
        caption.getComponent<RectTransform>()->stretch();
        Text* t = caption.addComponent<Text>();
        t->text = b == 0 && row < 5 ? "0" : "Garage " + std::to_string(row * 3 + b);
        t->fontSize = 18;
        t->alignment = TextAnchor::MiddleCenter;
        t->raycastTarget = false;
        if (b == 0 && row < 5) counters.push_back(t);
        ++texts;
      }
      for (int i = 0; i < 8; ++i) {
        Object& o = add("Icon" + std::to_string(i), bar, {0, 0}, {28, 28});
        o.addComponent<Image>()->sprite = icon;
      }
    }
    engine->frame(kFrame);
  }

  Object& add(const std::string& name, Object& parent, Vec2 at, Vec2 size) {
    Object& o = engine->world().createObject(name, &parent.transform());
    RectTransform* r = o.addComponent<RectTransform>();
    r->anchoredPosition = at;
    r->sizeDelta = size;
    ++elements;
    return o;
  }

  void step(bool waitForGpu = true) {
    ++frame;
    // The pointer sweeps down the first column of buttons, a row every other frame, and clicks
    // (press and release on one button) every tenth frame.
    const int row = (frame / 2) % 20;
    const Vec2 at{60.0f + static_cast<float>(frame % 150), 360.0f + 330.0f - 34.0f * static_cast<float>(row)};
    Input& in = engine->input();
    in.pointerMove(at);
    if (frame % 10 == 0) in.pointerDown(at);
    if (frame % 10 == 1) in.pointerUp(at);
    for (std::size_t i = 0; i < counters.size(); ++i)
      counters[i]->text = std::to_string(frame * 7 + static_cast<int>(i));
    engine->frame(kFrame);
    if (window && waitForGpu) renderer->waitForGpu();
  }
};

// CPU time of the whole process (the software rasteriser's threads included), seconds.
double processCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What the frame cost all threads together, per iteration: on a busy machine the wall time
// swings with the other load, this much less.
struct AllThreads {
  benchmark::State& state;
  double start = processCpu();
  ~AllThreads() {
    const double us = (processCpu() - start) * 1e6 /
                      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["allThreadsUs"] = us;
  }
};

void report(benchmark::State& state, const Menu& menu) {
  state.counters["elements"] = menu.elements;
  state.counters["texts"] = menu.texts;
  state.counters["drawCalls"] = menu.ui->stats().drawCalls;
  state.counters["vertices"] = menu.ui->stats().vertices;
  state.counters["clicks"] = menu.clicks;
}

void BM_CanvasFrame(benchmark::State& state) {
  Menu menu(true);
  if (!menu.window) {
    state.SkipWithError("no offscreen GL context here");
    return;
  }
  {
    AllThreads cpu{state};
    for (auto _ : state) menu.step();
  }
  report(state, menu);
}
BENCHMARK(BM_CanvasFrame)->Unit(benchmark::kMicrosecond);

void BM_CanvasFrameSubmit(benchmark::State& state) {
  Menu menu(true);
  if (!menu.window) {
    state.SkipWithError("no offscreen GL context here");
    return;
  }
  for (auto _ : state) {
    menu.step(false);
    state.PauseTiming();
    menu.renderer->waitForGpu();
    state.ResumeTiming();
  }
  report(state, menu);
}
BENCHMARK(BM_CanvasFrameSubmit)->Unit(benchmark::kMicrosecond);

void BM_CanvasLayoutAndInput(benchmark::State& state) {
  Menu menu(false);
  for (auto _ : state) menu.step();
  report(state, menu);
}
BENCHMARK(BM_CanvasLayoutAndInput)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  Menu menu(true, false);
  if (!menu.window) {
    state.SkipWithError("no offscreen GL context here");
    return;
  }
  AllThreads cpu{state};
  for (auto _ : state) menu.step();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
