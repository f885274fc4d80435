/*
 * Turns the command line into a RunnerOptions value, or logs an error and returns nothing. parse
 * walks the arguments once and checks each value as it is read; rules that span several options
 * wait until the loop is over, because options may come in any order. frameCount turns seconds and
 * frame time into a number of frames, and parse relies on it for its own limits. The usage and
 * help texts are written by hand, so a changed range or default has to be changed there too.
 */
#include "app/runner/RunnerOptions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace app {
namespace {

// from_chars stops at the first character it cannot use, so the end check refuses "10x", and an
// empty string fails outright. It takes no leading space or plus sign and ignores the locale.
// `out` may already be written when trailing characters cause the refusal. For a double, "inf" and
// "nan" parse, which is why parseSeconds tests for finite values.
template <typename T>
bool parseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A number of seconds: finite and within [low, high] (low itself only when `lowAllowed`).
bool parseSeconds(const std::string& s, double& out, double low, bool lowAllowed, double high) {
  // Parsed into a local so that `out` keeps its old value when the number is refused.
  double v = 0.0;
  // The finite test has to be there: NaN compares false with both bounds and would otherwise pass.
  // With low 0, "0" is refused for --seconds but accepted for --watch-every, which sets
  // `lowAllowed`.
  if (!parseNumber(s, v) || !std::isfinite(v) || v < low || (v == low && !lowAllowed) || v > high)
    return false;
  out = v;
  return true;
}

// Stands for "no upper limit" where parseSeconds wants one.
constexpr double kLargest = std::numeric_limits<double>::max();

}  // namespace

const char* RunnerOptions::usage() {
  return "usage: ride-headless --scene NAME [--frames N | --seconds S] [--dt D] [--seed S]\n"
         "                    [--data-dir DIR] [--set KEY=VALUE]... [--clock DATE] [--input FILE]\n"
         "                    [--trace FILE]\n"
         "                    [--watch OBJECT/Component.field]... [--watch-every S]\n"
         "                    [--screenshot FILE [--at-frame N]] [--window WxH]\n"
         "       ride-headless --help\n";
}

const char* RunnerOptions::helpText() {
  // The numbers here repeat kMostFrames, the frame time limits and the member defaults as plain
  // text; nothing derives them.
  return "Runs a scene of the game without a window, with a fixed frame time and a seeded random\n"
         "source, so a run repeats exactly.\n"
         "\n"
         "  --scene NAME           the scene to run (required; the scenes are listed below)\n"
         "  --frames N             frames to run (1 to 10000000), or\n"
         "  --seconds S            seconds of run time (default 10); not both\n"
         "  --dt D                 fixed frame time in seconds, 0.0001 to 1/3 (default 1/60)\n"
         "  --seed S               seed of the random source (default 1)\n"
         "  --data-dir DIR         where the settings store and persistent files go\n"
         "                         (default: none, the settings live in memory)\n"
         "  --set KEY=VALUE        stores a value before the scene opens (repeatable): a whole\n"
         "                         number as an integer, another number as a float, anything\n"
         "                         else as text\n"
         "  --clock DATE           the wall clock at the start, ISO 8601 in UTC\n"
         "                         (2027-01-01T10:00:00Z); it then runs with the run's time\n"
         "  --input FILE           scripted input, one event a line: TIME key_down A, key_up,\n"
         "                         pointer_down X Y, pointer_move, pointer_up, touch_down ID X Y,\n"
         "                         touch_move, touch_up, tilt X [Y Z], axis NAME VALUE,\n"
         "                         clock +25h (moves the wall clock: d, h, m or s)\n"
         "  --trace FILE           every log line with its frame number and game time\n"
         "  --watch OBJ/Comp.field prints the field's value each frame (repeatable)\n"
         "  --watch-every S        prints the watches every S seconds instead\n"
         "  --screenshot FILE      draws offscreen and writes the frame given by --at-frame as a PNG\n"
         "  --at-frame N           the frame of the screenshot (default: the last one)\n"
         "  --window WxH           the screen's size in pixels (default 1280x720), e.g. 2340x1080\n"
         "  --help                 this text and the registered scenes\n"
         "\n"
         "Exit status: 0 when the run finished, 1 when it could not start or its files could not\n"
         "be written, 2 when the command line is wrong.\n";
}

long long RunnerOptions::frameCount() const {
  // A negative count means --frames was not given, so an explicit count wins over seconds.
  if (frames >= 0) return frames;
  // Rounds to the nearest frame, since the division is seldom exact and cutting off could lose
  // one: 1 s at 0.3 s gives 3.33, so 3 frames. The result fits only because parse has bounded the
  // quotient first.
  return static_cast<long long>(std::llround(seconds / dt));
}

// A repeated option replaces its earlier value, except --set and --watch, which add to their
// lists. --help does not end the loop, so a wrong option after it still makes the parse fail.
std::optional<RunnerOptions> RunnerOptions::parse(const std::vector<std::string>& args) {
  RunnerOptions o;
  bool framesGiven = false, secondsGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        engine::Log::error("{} needs a value", a);
        return nullptr;
      }
      // Moving `i` on keeps the value from being read as an option in the next round. `a` was
      // bound before the move, so later messages still name the option. The value is taken
      // whatever it looks like, even with leading dashes.
      return &args[++i];
    };
    // Why a value is refused, in the option's own terms.
    auto fail = [&](const std::string& v, const char* expected) {
      engine::Log::error("{}: \"{}\" is not {}", a, v, expected);
      // nullopt converts to the return type of parse, so a branch can log and leave in one
      // statement.
      return std::nullopt;
    };
    const std::string* v = nullptr;
    if (a == "--help" || a == "-h") {
      o.showHelp = true;
    } else if (a == "--scene") {
      if (!(v = value())) return std::nullopt;
      o.scene = *v;
    } else if (a == "--frames") {
      if (!(v = value())) return std::nullopt;
      // Parsed as a whole number, so "1e3" is refused: parsing stops at the "e".
      if (!parseNumber(*v, o.frames) || o.frames < 1 || o.frames > kMostFrames)
        return fail(*v, "a number of frames from 1 to 10000000");
      framesGiven = true;
    } else if (a == "--seconds") {
      if (!(v = value())) return std::nullopt;
      // Zero is refused here; a positive time too short for a frame is caught after the loop, once
      // the frame time is known.
      if (!parseSeconds(*v, o.seconds, 0.0, false, kLargest))
        return fail(*v, "a finite number of seconds above 0");
      secondsGiven = true;
    } else if (a == "--dt") {
      if (!(v = value())) return std::nullopt;
      // Both ends are allowed, and the lower one being above zero keeps the divisions by dt sound.
      // The value must be a decimal: "1/3" itself is refused at the slash.
      if (!parseSeconds(*v, o.dt, kShortestFrame, true, kLongestFrame))
        return fail(*v, "a frame time from 0.0001 to 1/3 of a second");
    } else if (a == "--seed") {
      if (!(v = value())) return std::nullopt;
      // The field is unsigned, so a minus sign does not parse.
      if (!parseNumber(*v, o.seed)) return fail(*v, "a seed (a whole number from 0)");
    } else if (a == "--data-dir") {
      if (!(v = value())) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--set") {
      if (!(v = value())) return std::nullopt;
      const std::size_t eq = v->find('=');
      // Splits at the first equals sign: "a=b=c" gives key "a" and value "b=c", and "a=" stores an
      // empty value. Only an empty key or a missing sign is refused.
      if (eq == 0 || eq == std::string::npos)
        return fail(*v, "KEY=VALUE (a key, an equals sign, then the value)");
      o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
    } else if (a == "--clock") {
      if (!(v = value())) return std::nullopt;
      if (!(o.clock = engine::parseStoredDate(*v)))
        return fail(*v, "a date and time such as 2027-01-01T10:00:00Z");
    } else if (a == "--input") {
      if (!(v = value())) return std::nullopt;
      o.inputFile = *v;
    } else if (a == "--trace") {
      if (!(v = value())) return std::nullopt;
      o.traceFile = *v;
    } else if (a == "--watch") {
      if (!(v = value())) return std::nullopt;
      o.watches.push_back(*v);
    } else if (a == "--watch-every") {
      if (!(v = value())) return std::nullopt;
      if (!parseSeconds(*v, o.watchEvery, 0.0, true, kLargest))
        return fail(*v, "a finite number of seconds from 0");
    } else if (a == "--screenshot") {
      if (!(v = value())) return std::nullopt;
      o.screenshotFile = *v;
    } else if (a == "--at-frame") {
      if (!(v = value())) return std::nullopt;
      // Only the lower bound can be checked here; the run's length may still change with later
      // options.
      if (!parseNumber(*v, o.screenshotFrame) || o.screenshotFrame < 1)
        return fail(*v, "a frame number from 1");
    } else if (a == "--window") {
      if (!(v = value())) return std::nullopt;
      const std::size_t x = v->find('x');
      // Read into wide integers and range-checked before the casts to int. "1280x720x2" is refused
      // because "720x2" is not wholly a number.
      long long w = 0, h = 0;
      if (x == std::string::npos || !parseNumber(v->substr(0, x), w) || !parseNumber(v->substr(x + 1), h) ||
          w < 16 || h < 16 || w > 8192 || h > 8192)
        return fail(*v, "a size WIDTHxHEIGHT in pixels, 16 to 8192 each");
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else {
      engine::Log::error("Unknown option \"{}\" (--help lists the options)", a);
      return std::nullopt;
    }
  }
  // Comes before the checks below so that --help works without a scene.
  if (o.showHelp) return o;
  if (o.scene.empty()) {
    engine::Log::error("--scene NAME is required (--help lists the scenes)");
    return std::nullopt;
  }
  // Flags are needed because `seconds` has a default, so its value does not tell whether it was
  // given.
  if (framesGiven && secondsGiven) {
    engine::Log::error("--frames and --seconds both give the run's length: give one of them");
    return std::nullopt;
  }
  if (!framesGiven) {
    // Compared before rounding, so an enormous run cannot overflow the frame count.
    const double count = o.seconds / o.dt;
    // The division may even overflow to infinity, which still compares as greater and is refused.
    if (count > static_cast<double>(kMostFrames)) {
      engine::Log::error("--seconds {:g} at a frame time of {:g} s is {:.3g} frames; a run is at most {}",
                         o.seconds, o.dt, count, kMostFrames);
      return std::nullopt;
    }
    // The test follows the rounding: at 1/60 s, 0.005 s is 0.3 frames and rounds to 0, so it is
    // refused, while 0.01 s is 0.6 frames and runs as 1.
    if (o.frameCount() < 1) {
      engine::Log::error("--seconds {:g} is shorter than one frame of {:g} s", o.seconds, o.dt);
      return std::nullopt;
    }
  }
  if (o.screenshotFrame > 0 && o.screenshotFile.empty()) {
    engine::Log::error("--at-frame needs --screenshot FILE to say where the picture goes");
    return std::nullopt;
  }
  // The length is settled by now: 2 s at 1/60 s is 120 frames, so --at-frame 121 is refused. The
  // unset value, -1, passes.
  if (o.screenshotFrame > o.frameCount()) {
    engine::Log::error("--at-frame {} is past the run's last frame, {}", o.screenshotFrame, o.frameCount());
    return std::nullopt;
  }
  return o;
}

}  // namespace app
