// A long headless ride through the real "Gameplay" scene: ten simulated minutes at a fixed
// 1/60 s frame, the throttle held for 20 s and let go for 6 s over and over (so the traffic
// rhythm keeps switching and coin timers pile up), the tilt wandering. The rider is made
// untouchable (its collider only senses) so the ride lasts; everything else is the game's.
//
// Counters: median_frame_ns, max_live_objects, peak_rss_mb.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "ride/GamePlayController.h"
#include "ride/playerBIKEControl.h"

namespace {

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_RideFrame(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  constexpr float kDt = 1.0f / 60.0f;
  constexpr int kFrames = 10 * 60 * 60;
  for (auto _ : state) {
    engine::Engine e({.seed = 5});
    app::setUpGame(e, {.headless = true});
    e.scenes().loadNow("Gameplay");
    e.frame(kDt);
    auto* ride = e.world().findObjectOfType<ride::GamePlayController>(true);
    if (!ride || !ride->playerBikeScript) {
      state.SkipWithError("the ride has no bicycle");
      break;
    }
    for (auto* c : ride->playerObj->getComponentsInChildren<engine::Collider>(true)) c->setIsTrigger(true);

    std::vector<double> frameNs;
    frameNs.reserve(kFrames);
    std::size_t maxObjects = 0;
    for (int i = 0; i < kFrames; ++i) {
      const float t = static_cast<float>(i) * kDt;
      const bool throttle = std::fmod(t, 26.0f) < 20.0f;
      if (throttle != e.input().getKey(engine::Key::W)) {
        if (throttle)
          e.input().press(engine::Key::W);
        else
          e.input().release(engine::Key::W);
      }
      e.input().setTilt(0.7f * std::sin(t * 0.45f));
      const auto start = std::chrono::steady_clock::now();
      e.frame(kDt);
      frameNs.push_back(
          std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
      maxObjects = std::max(maxObjects, e.world().objectCount());
    }
    std::nth_element(frameNs.begin(), frameNs.begin() + kFrames / 2, frameNs.end());
    state.counters["median_frame_ns"] = frameNs[kFrames / 2];
    state.counters["max_live_objects"] = static_cast<double>(maxObjects);
    state.counters["end_live_objects"] = static_cast<double>(e.world().objectCount());
    state.counters["distance_m"] = ride::GamePlayController::distanceTravelled;
    // Coins left on the road behind the rider should have gone with their last camera view.
    const float riderZ = ride->playerObj->transform().position().z;
    int coinsBehind = 0, coins = 0;
    for (engine::Object* o : e.world().findObjectsWithTag("coin")) {
      ++coins;
      if (o->transform().position().z < riderZ - 30.0f) ++coinsBehind;
    }
    state.counters["coins_live"] = coins;
    state.counters["coins_behind"] = coinsBehind;
    state.counters["crashed"] = ride::GamePlayController::isGameEnded ? 1 : 0;
  }
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(BM_RideFrame)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
