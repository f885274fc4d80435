// Start-up cost of the ride's generated content: every sound clip, each bicycle and vehicle
// model, a road block with its texture and a dressed roadside.

#include <benchmark/benchmark.h>

#include "content/models/Bicycle.h"
#include "content/models/Environment.h"
#include "content/models/Traffic.h"
#include "content/sounds/RideSounds.h"
#include "engine/core/Engine.h"

namespace {

void BM_RideSoundsMake(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(content::RideSounds::make());
}
BENCHMARK(BM_RideSoundsMake)->Unit(benchmark::kMillisecond);

// Each clip on its own, to see where the time goes.
void BM_Clip(benchmark::State& state, engine::ClipHandle (*make)()) {
  for (auto _ : state) benchmark::DoNotOptimize(make());
}
BENCHMARK_CAPTURE(BM_Clip, Music, content::musicLoopClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, Crash, content::crashClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, TrafficHum, content::trafficHumClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, AirConditioning, content::airConditioningClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, Wiper, content::wiperClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, Siren, content::sirenClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, Brake, content::brakeClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, Indicator, content::indicatorClip)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Clip, PickUp, content::pickUpClip)->Unit(benchmark::kMillisecond);

// A fresh kit each time: the first build of every model, as at the start of a run.
void BM_BuildRideArt(benchmark::State& state) {
  for (auto _ : state) {
    engine::Engine engine;
    content::ArtKit kit;
    for (const auto& look : content::bicycleLooks()) content::buildBicycle(engine.world(), kit, look);
    for (const auto& look : content::trafficLooks()) content::buildVehicle(engine.world(), kit, look);
    const content::EnvironmentLook env = content::cityLook();
    const content::RoadLayout layout;
    content::RoadBlockModel block = content::buildRoadBlock(engine.world(), kit, env.road, layout);
    content::dressRoadBlock(engine.world(), kit, env, layout, 1, &block.root->transform());
    content::buildEnvironment(engine.world(), kit, env);
    benchmark::DoNotOptimize(kit.modelCount());
  }
}
BENCHMARK(BM_BuildRideArt)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
