#pragma once
// Options of the headless runner, a developer tool that runs any registered scene without a
// window:
//
//   --scene NAME          scene to run (required)
//   --frames N            frames to run, or
//   --seconds S           seconds of run time (default 10 s)
//   --dt D                fixed frame time in seconds (default 1/60)
//   --seed S              seed of the random source (default 1)
//   --data-dir DIR        where the settings store and persistent files go
//   --set KEY=VALUE       store a value before the scene opens (repeatable): a whole number is
//                         stored as an integer, another number as a float, anything else as text
//   --input FILE          scripted input (see ScriptedInput.h)
//   --trace FILE          every log line with its frame number and game time
//   --watch OBJ/Comp.f    print a field's value (repeatable)
//   --watch-every S       print watches every S seconds instead of every frame
//   --screenshot FILE     draw offscreen and write a PNG of the frame given by --at-frame
//   --at-frame N          the frame of the screenshot (default: the last one)

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct RunnerOptions {
  std::string scene;
  long long frames = -1;  // < 0: from seconds
  double seconds = 10.0;
  double dt = 1.0 / 60.0;
  unsigned long long seed = 1;
  std::string dataDir;
  std::vector<std::pair<std::string, std::string>> settings;  // key, value as typed
  std::string inputFile;
  std::string traceFile;
  std::vector<std::string> watches;
  double watchEvery = 0.0;  // 0: every frame
  std::string screenshotFile;
  long long screenshotFrame = -1;  // < 0: the last frame

  long long frameCount() const;
  // Parses arguments (without the program name). On error: logs it and returns nothing.
  static std::optional<RunnerOptions> parse(const std::vector<std::string>& args);
  static const char* usage();
};

}  // namespace app
