#pragma once
// Options of the headless runner, a developer tool that runs any registered scene without a
// window (`ride-headless --help` prints them with the registered scenes):
//
//   --scene NAME          scene to run (required)
//   --frames N            frames to run, or
//   --seconds S           seconds of run time (default 10 s); not both
//   --dt D                fixed frame time in seconds (default 1/60)
//   --seed S              seed of the random source (default 1)
//   --data-dir DIR        where the settings store and persistent files go
//   --set KEY=VALUE       store a value before the scene opens (repeatable): a whole number is
//                         stored as an integer, another number as a float, anything else as text
//   --clock DATE          the wall clock's date and time at the start, ISO 8601 in UTC
//                         (2027-01-01T10:00:00Z); it then runs with the run's time
//   --input FILE          scripted input (see ScriptedInput.h)
//   --trace FILE          every log line with its frame number and game time
//   --watch OBJ/Comp.f    print a field's value (repeatable)
//   --watch-every S       print watches every S seconds instead of every frame
//   --screenshot FILE     draw offscreen and write a PNG of the frame given by --at-frame
//   --at-frame N          the frame of the screenshot (default: the last one)
//   --help                the options and the scenes; runs nothing
//
// Numbers must be finite and within their range; a run is at least one frame and at most
// kMostFrames. What the command line cannot know (the scenes, whether files can be written) is
// checked when the run begins.

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct RunnerOptions {
  // A run long enough for a day of riding at 120 frames a second.
  static constexpr long long kMostFrames = 10'000'000;
  // The engine caps a frame at a third of a second; a tenth of a millisecond is finer than
  // any physics step the game takes.
  static constexpr double kLongestFrame = 1.0 / 3.0;
  static constexpr double kShortestFrame = 1e-4;

  bool showHelp = false;  // --help: print the options and the scenes, run nothing
  std::string scene;
  long long frames = -1;  // < 0: from seconds
  double seconds = 10.0;
  double dt = 1.0 / 60.0;
  unsigned long long seed = 1;
  std::string dataDir;
  std::vector<std::pair<std::string, std::string>> settings;   // key, value as typed
  std::optional<std::chrono::system_clock::time_point> clock;  // --clock; else the system's
  std::string inputFile;
  std::string traceFile;
  std::vector<std::string> watches;
  double watchEvery = 0.0;  // 0: every frame
  std::string screenshotFile;
  long long screenshotFrame = -1;  // < 0: the last frame
  int windowWidth = 1280;          // pixels of the screen the run draws for
  int windowHeight = 720;
  // A screenshot run draws only the frame it keeps; tests set this to draw every frame and
  // compare the pictures.
  bool drawEveryFrame = false;

  long long frameCount() const;
  // The frame a screenshot is taken after (1 is the first frame run).
  long long screenshotAt() const { return screenshotFrame > 0 ? screenshotFrame : frameCount(); }
  // Parses arguments (without the program name). On error: logs it and returns nothing.
  static std::optional<RunnerOptions> parse(const std::vector<std::string>& args);
  static const char* usage();
  // The options, one a line, with what they mean.
  static const char* helpText();
};

}  // namespace app
