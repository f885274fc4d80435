// Engine core costs: a frame's per-component overhead and the timer queue.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"

namespace {

struct Idle : engine::Component {
  void update() override {}
};

struct Ticker : engine::Component {
  int ticks = 0;
  void Tick() { ++ticks; }
  static void reflect(engine::Reflector<Ticker>& r) { r.operation("Tick", &Ticker::Tick); }
};

// One frame of an engine whose only work is N empty updates.
void BM_FrameOverhead(benchmark::State& state) {
  engine::Engine e;
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) e.world().createObject("o" + std::to_string(i)).addComponent<Idle>();
  e.frame(1.0f / 60.0f);  // everything starts
  for (auto _ : state) e.frame(1.0f / 60.0f);
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverhead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A frame with 10,000 timers pending and none due.
void BM_TimersIdleFrame(benchmark::State& state) {
  engine::Engine e;
  auto* t = e.world().createObject("timers").addComponent<Ticker>();
  for (int i = 0; i < 10000; ++i) t->invoke("Tick", 1000.0f + static_cast<float>(i));
  for (auto _ : state) e.timers().runDue(e.clock());
  state.counters["pending"] = static_cast<double>(e.timers().size());
}
BENCHMARK(BM_TimersIdleFrame)->Unit(benchmark::kNanosecond);

// Scheduling into a queue of N pending calls: O(log n).
void BM_TimerSchedule(benchmark::State& state) {
  engine::Engine e;
  auto* t = e.world().createObject("timers").addComponent<Ticker>();
  for (int i = 0; i < state.range(0); ++i) t->invoke("Tick", 1000.0f + static_cast<float>(i));
  for (auto _ : state) {
    t->invoke("Tick", 5.0f);
    state.PauseTiming();
    if (e.timers().size() > static_cast<std::size_t>(state.range(0)) + 1000) t->cancelInvoke();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TimerSchedule)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kNanosecond);

// Cancelling one name with one call pending beside 10,000 others of other names.
void BM_TimerCancelOne(benchmark::State& state) {
  engine::Engine e;
  auto* crowd = e.world().createObject("crowd").addComponent<Ticker>();
  for (int i = 0; i < 10000; ++i) crowd->invoke("Tick", 1000.0f);
  auto* t = e.world().createObject("timers").addComponent<Ticker>();
  for (auto _ : state) {
    t->invoke("Tick", 5.0f);
    t->cancelInvoke("Tick");
  }
}
BENCHMARK(BM_TimerCancelOne)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
