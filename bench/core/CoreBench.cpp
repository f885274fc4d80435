// Engine core costs: a frame's per-component overhead, the timer queue and template copies.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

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

// A vehicle-like template part: a handful of configured numbers, a name and a reference that
// points inside the template.
struct Part : engine::Component {
  float speed = 5.0f;
  float turnSpeed = 90.0f;
  int lane = 0;
  bool heavy = false;
  std::string label = "part";
  engine::ObjectRef wheel;
  static void reflect(engine::Reflector<Part>& r) {
    r.field("speed", &Part::speed)
        .field("turnSpeed", &Part::turnSpeed)
        .field("lane", &Part::lane)
        .field("heavy", &Part::heavy)
        .field("label", &Part::label)
        .field("wheel", &Part::wheel);
  }
};

// Copying an asleep template of a root and four children, three parts on each object, then
// removing the copy: the work of placing one traffic car.
void BM_InstantiateTemplate(benchmark::State& state) {
  engine::Engine e;
  auto& templates = e.world().createObject("templates");
  templates.setActive(false);
  auto& car = e.world().createObject("car", &templates.transform());
  std::vector<engine::Object*> objects{&car};
  for (int i = 0; i < 4; ++i) objects.push_back(&e.world().createObject("wheel", &car.transform()));
  for (engine::Object* o : objects)
    for (int k = 0; k < 3; ++k) o->addComponent<Part>()->wheel = *objects.back();
  for (auto _ : state) {
    engine::Object* copy = e.world().instantiate(car);
    e.world().destroy(*copy);
    e.world().flushDestroyed();
  }
  state.counters["components"] = static_cast<double>(objects.size() * 3);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
