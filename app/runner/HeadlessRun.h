#pragma once
// The headless runner's machinery: builds an engine with a fixed frame time and a seeded random
// source, loads a scene, feeds scripted input, writes the trace and the watched fields.
// The ride-headless executable and the tests use it alike.

#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

#include "app/runner/RunnerOptions.h"
#include "app/runner/ScriptedInput.h"
#include "app/runner/Watch.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace app {

// Registers scenes and installs platform systems on a fresh engine; `window` is the offscreen
// window to draw into, or null when the run draws nothing.
using EngineSetup = std::function<void(engine::Engine&, engine::Window*)>;

class HeadlessRun {
 public:
  HeadlessRun(RunnerOptions options, EngineSetup setup, std::ostream& out);
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Creates the engine and loads the scene. False (with an error logged) if it cannot.
  bool begin();
  // One frame: input due by now, the engine's frame, then the watches.
  void step();
  // begin, every frame, and the exit code (0 when the scene ran).
  int runAll();

  engine::Engine& engine() { return *engine_; }
  long long framesRun() const { return framesRun_; }

 private:
  bool storeSettings();  // the --set values, before the scene opens
  void writeWatches();
  void takeScreenshotIfDue();

  RunnerOptions options_;
  EngineSetup setup_;
  std::ostream& out_;
  std::unique_ptr<engine::Window> window_;  // outlives the engine that draws into it
  std::unique_ptr<engine::Engine> engine_;
  std::optional<ScriptedInput> input_;
  std::vector<Watch> watches_;
  std::ofstream trace_;
  int traceSink_ = -1;
  long long framesRun_ = 0;
  double nextWatchAt_ = 0.0;
};

}  // namespace app
