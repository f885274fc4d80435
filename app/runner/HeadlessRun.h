#pragma once
// The headless runner's machinery: builds an engine with a fixed frame time and a seeded random
// source, loads a scene, feeds scripted input, writes the trace and the watched fields.
// The ride-headless executable and the tests use it alike.
//
// Everything that can be checked before the run is: the scene (an unknown one lists the
// scenes), the input script, and that the trace and the screenshot can be written. A
// screenshot run draws only the frame it keeps; the rest of every frame runs as before, so
// the picture is the one a run drawing every frame would take.

#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/RunnerOptions.h"
#include "app/runner/ScriptedInput.h"
#include "app/runner/Watch.h"
#include "engine/core/Engine.h"
#include "engine/render/Window.h"

namespace engine {
class RenderSystem;
}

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
  // begin, every frame, and the exit code: 0 when the scene ran and its files were written,
  // else 1. With `--help`, prints the help and the registered scenes instead.
  int runAll();
  // The registered scenes, in build order (the engine set up, no scene loaded).
  std::vector<std::string> sceneNames();

  engine::Engine& engine() { return *engine_; }
  long long framesRun() const { return framesRun_; }

 private:
  bool storeSettings();  // the --set values, before the scene opens
  bool checkScene();     // the scene exists; else the scenes are listed
  bool checkScreenshot();
  void writeWatches();
  bool finish();  // after the last frame: the screenshot taken, the trace written
  void createEngine();

  RunnerOptions options_;
  EngineSetup setup_;
  std::ostream& out_;
  std::unique_ptr<engine::Window> window_;  // outlives the engine that draws into it
  std::unique_ptr<engine::Engine> engine_;
  std::optional<ScriptedInput> input_;
  std::vector<Watch> watches_;
  engine::RenderSystem* renderer_ = nullptr;  // the engine's, while it draws a screenshot
  std::ofstream trace_;
  int traceSink_ = -1;
  long long framesRun_ = 0;
  double nextWatchAt_ = 0.0;
  bool screenshotTaken_ = false;
};

// The ride-headless command: parses `args` (without the program name) and runs, printing to
// `out`; a wrong command line prints the usage to `err`. Returns the exit status (see --help).
int runCommandLine(const std::vector<std::string>& args, const EngineSetup& setup, std::ostream& out,
                   std::ostream& err);

}  // namespace app
