// The cost of one frame of tweens.
//
// BM_TweenFrame/N steps N running moves (local, "easeInOutCubic", ping-pong, so none ends) on
// N objects: the per-frame price of the tweening facility, goal at most 50 us for 1,000.
// BM_TweenFrameMixed/N spreads the same count over moves, turns, scales and value tweens with
// a callback, as an end-of-ride screen does. BM_EngineFrameWithTweens/N is a whole headless
// engine frame around the same tweens, to show the share the tweens take of a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/Tweener.h"

namespace {

using engine::EaseType;
using engine::LoopType;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  engine::Engine engine;
  engine::Tweener& tweener = engine::Tweener::install(engine);
  float sink = 0.0f;

  explicit Scene(int count, bool mixed) {
    auto& root = engine.world().createObject("Canvas");
    for (int i = 0; i < count; ++i) {
      auto& o = engine.world().createObject("item" + std::to_string(i), &root.transform());
      const float f = static_cast<float>(i);
      const engine::TweenOptions options{.duration = 0.5f + 0.001f * f,
                                         .ease = EaseType::EaseInOutCubic,
                                         .loop = LoopType::PingPong,
                                         .isLocal = true};
      switch (mixed ? i % 4 : 0) {
        case 0: tweener.moveTo(o, Vec3(f, 40.0f, 0.0f), options); break;
        case 1: tweener.rotateTo(o, Vec3(0.0f, 0.0f, 30.0f), options); break;
        case 2: tweener.scaleTo(o, Vec3(1.5f), options); break;
        default: {
          auto valueOptions = options;
          valueOptions.onUpdateCallback = [this](float v) { sink += v; };
          tweener.valueTo(o, 0.0f, f, valueOptions);
        }
      }
    }
    engine.time().deltaTime = kFrame;
    tweener.tweenStep();  // every tween begins here, outside the timed frames
  }
};

void BM_TweenFrame(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    scene.engine.time().deltaTime = kFrame;
    scene.tweener.tweenStep();
  }
  benchmark::DoNotOptimize(scene.sink);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TweenFrameMixed(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    scene.engine.time().deltaTime = kFrame;
    scene.tweener.tweenStep();
  }
  benchmark::DoNotOptimize(scene.sink);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenFrameMixed)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithTweens(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), false);
  for (auto _ : state) scene.engine.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineFrameWithTweens)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
