#pragma once
// Scripted input for headless runs and tests: one event per line, at a time in seconds since
// the run began (real time of the run, so a paused game can still be unpaused by a script).
//
//   # comment
//   0.5  key_down  A
//   1.5  key_up    A
//   2.0  pointer_down 640 360      (pixels, origin bottom-left)
//   2.1  pointer_move 650 360
//   2.2  pointer_up   650 360
//   3.0  touch_down 1 100 200      (finger id, x, y); touch_move, touch_up likewise
//   4.0  tilt -0.4                 (sideways acceleration in g; optionally y z after it)
//   5.0  axis Horizontal 0.7
//   6.0  clock +25h                (moves the wall clock: d, h, m or s, + forward, - back)
//
// Bad lines (an unknown command or key name, a number that is not finite or out of range) are
// reported with their line number and skipped; lines out of time order are reported and then
// applied in time order. A script file is read up to kMostBytes.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
class WallClock;
}

namespace app {

struct InputEvent {
  enum class Kind {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    TouchDown,
    TouchMove,
    TouchUp,
    Tilt,
    Axis,
    Clock
  };
  double at = 0.0;  // seconds since the run began
  Kind kind = Kind::KeyDown;
  engine::Key key = engine::Key::Unknown;
  engine::Vec3 values{0.0f};  // point (x, y), tilt (x, y, z) or axis value (x)
  int finger = 0;
  std::string axis;
  std::chrono::seconds clockShift{0};  // how far a clock line moves the wall clock
};

class ScriptedInput {
 public:
  static constexpr std::size_t kMostBytes = 4u << 20;  // a week of events at ten a second
  // Points, tilts and axis values beyond this are mistakes, not input.
  static constexpr double kLargestValue = 1e6;

  // Parses a whole script; bad lines are logged as errors and skipped.
  static ScriptedInput parse(std::string_view text, std::string_view sourceName = "input");
  // Nothing (with an error logged) for a folder, a file that cannot be read or one too large.
  static std::optional<ScriptedInput> load(const std::string& path);

  // Feeds every event due at or before `now` that has not been fed yet; clock lines move
  // `clock` (without one they are reported and skipped).
  void apply(engine::Input& input, double now, engine::WallClock* clock = nullptr);
  bool finished() const { return next_ >= events_.size(); }
  const std::vector<InputEvent>& events() const { return events_; }

 private:
  std::vector<InputEvent> events_;
  std::size_t next_ = 0;
};

}  // namespace app
