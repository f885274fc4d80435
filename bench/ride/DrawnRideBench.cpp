// A drawn ride: the real "Gameplay" scene through the headless runner's machinery, every frame
// drawn into the offscreen window that a screenshot run opens, for ten minutes at a fixed
// 1/60 s. Nothing waits for the drawing but the renderer itself (an offscreen window's swap
// waits for nothing), as in the game on such a window. The throttle is held and the tilt
// weaves; the rider is made untouchable (its colliders only sense) so the ride lasts, and
// everything else is the game's.
//
// Counters, at one minute and at the end: peak_rss_mb_* (whole process, the software
// renderer's own memory included), rss_mb_* (resident now) and gpu_kb_* (our own GPU-side
// bytes: meshes, pictures, per-frame buffers and targets of the 3D renderer and the
// interface). A line per minute goes to stderr. RIDE_MINUTES=N rides N minutes instead (for
// profiling); the one-minute figures need N >= 1.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSystem.h"
#include "ride/GamePlayController.h"

namespace {

constexpr int kFramesPerMinute = 60 * 60;

double peakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double rssMb() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

engine::GpuBytes ourGpuBytes(engine::Engine& e) {
  engine::GpuBytes bytes;
  if (auto* render = e.system<engine::RenderSystem>()) bytes += render->gpuBytes();
  if (auto* ui = e.system<engine::UiSystem>()) bytes += ui->gpuBytes();
  return bytes;
}

int rideMinutes() {
  const char* text = std::getenv("RIDE_MINUTES");
  const int minutes = text ? std::atoi(text) : 10;
  return minutes > 0 ? minutes : 10;
}

void BM_DrawnRide(benchmark::State& state) {
  engine::Log::setEchoToStderr(false);
  const int minutes = rideMinutes();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("drawn-ride-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  for (auto _ : state) {
    app::RunnerOptions options;
    options.scene = "Gameplay";
    options.frames = static_cast<long long>(minutes) * kFramesPerMinute;
    options.seed = 5;
    options.dataDir = (folder / "data").string();
    options.screenshotFile = (folder / "last.png").string();  // opens the offscreen window
    std::ostringstream out;
    app::HeadlessRun run(
        options,
        [](engine::Engine& e, engine::Window* window) {
          app::setUpGame(e, {.headless = true, .window = window});
        },
        out);
    if (!run.begin()) {
      state.SkipWithError("the drawn ride could not start (no offscreen window here?)");
      break;
    }
    engine::Engine& e = run.engine();
    run.step();
    auto* ride = e.world().findObjectOfType<ride::GamePlayController>(true);
    auto* render = e.system<engine::RenderSystem>();
    if (!ride || !ride->playerObj || !render) {
      state.SkipWithError("the ride has no bicycle or nothing draws it");
      break;
    }
    for (auto* c : ride->playerObj->getComponentsInChildren<engine::Collider>(true)) c->setIsTrigger(true);
    e.input().press(engine::Key::W);

    engine::GpuBytes atOneMinute;
    for (long long i = 1; i < options.frames; ++i) {
      const float t = static_cast<float>(i) / 60.0f;
      e.input().setTilt(0.7f * std::sin(t * 0.45f));
      run.step();
      if ((i + 1) % kFramesPerMinute == 0) {
        const engine::GpuBytes gpu = ourGpuBytes(e);
        const long long minute = (i + 1) / kFramesPerMinute;
        std::fprintf(stderr,
                     "minute %lld: rss %.1f MB, peak %.1f MB, ours %.1f KB (meshes %.1f, textures %.1f, "
                     "streams %.1f, targets %.1f), objects %zu\n",
                     minute, rssMb(), peakRssMb(), static_cast<double>(gpu.total()) / 1024.0,
                     static_cast<double>(gpu.meshes) / 1024.0, static_cast<double>(gpu.textures) / 1024.0,
                     static_cast<double>(gpu.streams) / 1024.0, static_cast<double>(gpu.targets) / 1024.0,
                     e.world().objectCount());
        if (minute == 1) {
          atOneMinute = gpu;
          state.counters["peak_rss_mb_1min"] = peakRssMb();
          state.counters["rss_mb_1min"] = rssMb();
          state.counters["gpu_kb_1min"] = static_cast<double>(gpu.total()) / 1024.0;
        }
      }
    }
    const engine::GpuBytes end = ourGpuBytes(e);
    state.counters["rss_mb_end"] = rssMb();
    state.counters["gpu_kb_end"] = static_cast<double>(end.total()) / 1024.0;
    state.counters["gpu_growth_kb"] =
        (static_cast<double>(end.total()) - static_cast<double>(atOneMinute.total())) / 1024.0;
    state.counters["distance_m"] = ride::GamePlayController::distanceTravelled;
    state.counters["crashed"] = ride::GamePlayController::isGameEnded ? 1 : 0;
  }
  state.counters["peak_rss_mb_end"] = peakRssMb();
  state.counters["minutes"] = minutes;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DrawnRide)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
