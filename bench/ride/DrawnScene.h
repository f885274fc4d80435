#pragma once
// A scene run by the headless runner with the offscreen 1280×720 window a screenshot run opens,
// every frame drawn, its store in a fresh temporary folder: the frame benchmarks' set-up.

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"

namespace bench {

// CPU seconds of every thread so far, the software renderer's included.
inline double processCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct DrawnScene {
  std::filesystem::path folder;
  std::ostringstream out;
  std::unique_ptr<app::HeadlessRun> run;

  DrawnScene() = default;
  DrawnScene(const DrawnScene&) = delete;
  DrawnScene& operator=(const DrawnScene&) = delete;
  // The run ends before its folder goes.
  ~DrawnScene() {
    run.reset();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }

  // False when the scene cannot start (no offscreen window here).
  bool start(const std::string& scene, const std::string& folderName) {
    folder = std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    app::RunnerOptions options;
    options.scene = scene;
    options.frames = 1000000;
    options.dataDir = (folder / "data").string();
    options.screenshotFile = (folder / "last.png").string();  // opens the offscreen window
    options.drawEveryFrame = true;
    run = std::make_unique<app::HeadlessRun>(
        options,
        [](engine::Engine& e, engine::Window* window) {
          app::setUpGame(e, {.headless = true, .window = window});
        },
        out);
    return run->begin();
  }
};

}  // namespace bench
