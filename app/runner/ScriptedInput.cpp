/*
 * Reads a script of timed input events and replays it into the engine's input. load reads the file
 * up to a size limit and hands the text to parse, which builds an event from each usable line,
 * reports the others and sorts the events by time. apply then walks the sorted list with a cursor
 * that only moves forward, so each event is fed once and calls should come with a time that does
 * not go back.
 */
#include "app/runner/ScriptedInput.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace app {
namespace {

// Splits on runs of white space, so a blank line gives no words. It also drops the carriage return
// that Windows line ends leave, since load reads in binary.
std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a number. "inf" and "nan" still parse, so callers test for finite values
// themselves.
bool number(const std::string& s, double& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

struct CommandShape {
  std::string_view name;
  InputEvent::Kind kind;
  int numbers;  // how many numbers follow (after a key name or finger id where it applies)
};

// parse finds a line's second word here. The 3 of the touch rows counts the finger id along with x
// and y. The 0 of the key and clock rows is not consulted, as those lines are checked by their
// word count, and tilt may also have three numbers through a case of its own in parse.
constexpr CommandShape kCommands[] = {
    {"key_down", InputEvent::Kind::KeyDown, 0},
    {"key_up", InputEvent::Kind::KeyUp, 0},
    {"pointer_down", InputEvent::Kind::PointerDown, 2},
    {"pointer_move", InputEvent::Kind::PointerMove, 2},
    {"pointer_up", InputEvent::Kind::PointerUp, 2},
    {"touch_down", InputEvent::Kind::TouchDown, 3},
    {"touch_move", InputEvent::Kind::TouchMove, 3},
    {"touch_up", InputEvent::Kind::TouchUp, 3},
    {"tilt", InputEvent::Kind::Tilt, 1},
    {"axis", InputEvent::Kind::Axis, 1},
    {"clock", InputEvent::Kind::Clock, 0},
};

}  // namespace

ScriptedInput ScriptedInput::parse(std::string_view text, std::string_view sourceName) {
  ScriptedInput script;
  std::istringstream in{std::string(text)};
  int lineNo = 0;
  // A script of thousands of bad lines says so in a page, not in thousands of lines.
  constexpr int kMostReports = 20;
  int reports = 0;
  auto report = [&](engine::LogLevel level, std::string_view what) {
    // Counts even when nothing is written, so the closing line can tell how many were held back:
    // 25 reports print 20 and mention 5. Order warnings share the limit with errors.
    if (++reports <= kMostReports)
      engine::Log::write(level, fmt::format("{}:{}: {}", sourceName, lineNo, what));
  };
  double latest = 0.0;
  int latestLine = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    // Cut before splitting, so a comment may follow an event on the same line.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto w = words(line);
    if (w.empty()) continue;
    auto bad = [&](std::string_view why) {
      report(engine::LogLevel::Error, fmt::format("{} in \"{}\"; the line is skipped", why, line));
    };
    InputEvent e;
    // The word count is tested first because w[0] may not exist. Refusing NaN also protects the
    // sort at the end, which needs times that can be ordered.
    if (w.size() < 2 || !number(w[0], e.at) || !std::isfinite(e.at) || e.at < 0) {
      bad("expected a time in seconds (a finite number from 0) and a command");
      continue;
    }
    const auto shape = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const CommandShape& c) { return c.name == w[1]; });
    if (shape == std::end(kCommands)) {
      bad(fmt::format("unknown command \"{}\"", w[1]));
      continue;
    }
    e.kind = shape->kind;
    std::size_t first = 2;
    if (e.kind == InputEvent::Kind::Clock) {
      // A wrong word count and an unreadable shift both end up as an empty optional, with one
      // message for the two.
      const auto shift = w.size() == 3 ? engine::parseClockShift(w[2]) : std::nullopt;
      if (!shift) {
        bad("expected one shift of the clock, such as +25h, -30m, 2d or 90s");
        continue;
      }
      e.clockShift = *shift;
    } else if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
      if (w.size() != 3) {
        bad("expected one key name");
        continue;
      }
      if ((e.key = engine::keyFromName(w[2])) == engine::Key::Unknown) {
        bad(fmt::format(
            "unknown key name \"{}\" (keys are named A, 7, Up, Space, Escape, LeftShift, F1, ...)", w[2]));
        continue;
      }
    } else {
      if (e.kind == InputEvent::Kind::Axis) {
        if (w.size() != 4) {
          bad("expected an axis name and a value");
          continue;
        }
        e.axis = w[2];
        // The axis name takes the third word, so the numbers start one later.
        first = 3;
      }
      std::vector<double> values;
      bool ok = true;
      for (std::size_t i = first; i < w.size(); ++i) {
        double v = 0;
        // After the first bad word the rest are no longer parsed and go in as 0; the line is
        // dropped before these are used.
        ok = ok && number(w[i], v) && std::isfinite(v) && std::abs(v) <= kLargestValue;
        values.push_back(v);
      }
      const bool tiltShape = e.kind == InputEvent::Kind::Tilt && (values.size() == 1 || values.size() == 3);
      if (!ok) {
        bad("expected finite numbers from -1000000 to 1000000");
        continue;
      }
      // "tilt 0.1 0.2" has two numbers, fits neither tilt form and is skipped.
      if (!tiltShape && static_cast<int>(values.size()) != shape->numbers) {
        bad("wrong numbers");
        continue;
      }
      const bool touch = e.kind == InputEvent::Kind::TouchDown || e.kind == InputEvent::Kind::TouchMove ||
                         e.kind == InputEvent::Kind::TouchUp;
      if (touch) {
        // The count check above guarantees values[0], and kLargestValue keeps it within int for
        // the cast below. An id such as 1.5 is refused.
        if (values[0] < 0 || values[0] != std::floor(values[0])) {
          bad("expected a finger id, a whole number from 0");
          continue;
        }
        e.finger = static_cast<int>(values[0]);
        // With the id removed, x and y sit where a pointer event has them, so apply can build the
        // point the same way for both.
        values.erase(values.begin());
      }
      for (std::size_t i = 0; i < values.size() && i < 3; ++i)
        e.values[static_cast<int>(i)] = static_cast<float>(values[i]);
      // A tilt with one number gets fixed y and z: "tilt -0.4" becomes (-0.4, 0, -1).
      if (e.kind == InputEvent::Kind::Tilt && values.size() == 1) e.values = {e.values.x, 0.0f, -1.0f};
    }
    // The event is kept all the same, and `latest` stays put: after lines at 2.0 and 1.0, one at
    // 1.5 is reported as well. Equal times pass silently.
    if (e.at < latest)
      report(engine::LogLevel::Warning,
             fmt::format("{} s comes before line {}'s {} s; the events apply in time order", w[0], latestLine,
                         latest));
    else {
      latest = e.at;
      latestLine = lineNo;
    }
    script.events_.push_back(e);
  }
  if (reports > kMostReports)
    engine::Log::warning("{}: {} more lines were reported as above", sourceName, reports - kMostReports);
  // Must be stable, so that events at the same time, such as a key_down and its key_up, keep the
  // order of the script.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.at < b.at; });
  return script;
}

std::optional<ScriptedInput> ScriptedInput::load(const std::string& path) {
  std::error_code ec;
  // Tested first because on some platforms a folder opens as a stream and fails only when read.
  // The error_code form does not throw; a missing path gives false and is reported by the open
  // below.
  if (std::filesystem::is_directory(path, ec)) {
    engine::Log::error("The input script \"{}\" is a folder, not a file", path);
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    engine::Log::error("Cannot read the input script \"{}\"", path);
    return std::nullopt;
  }
  // Read by the piece, so an endless source (a device, a pipe) stops at the limit.
  std::string text;
  char buffer[64 * 1024];
  // A short last read sets the fail state, but gcount still tells how much arrived, so that piece
  // is kept. Text of exactly kMostBytes is accepted, and an oversized source is read at most one
  // buffer past it.
  while (file && text.size() <= kMostBytes) {
    file.read(buffer, sizeof buffer);
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
  }
  if (text.size() > kMostBytes) {
    engine::Log::error("The input script \"{}\" is larger than {} MiB; scripts are read up to that size",
                       path, kMostBytes >> 20);
    return std::nullopt;
  }
  // Reaching the end sets the eof and fail bits, not bad, so this catches only real read errors.
  if (file.bad()) {
    engine::Log::error("Reading the input script \"{}\" failed", path);
    return std::nullopt;
  }
  return parse(text, path);
}

void ScriptedInput::apply(engine::Input& input, double now, engine::WallClock* clock) {
  // The small slack makes up for rounding in `now`: ten frames of 0.1 s add up to just under 1.0,
  // and an event at 1.0 is still due then.
  for (; next_ < events_.size() && events_[next_].at <= now + 1e-9; ++next_) {
    const InputEvent& e = events_[next_];
    const engine::Vec2 point(e.values.x, e.values.y);
    switch (e.kind) {
      case InputEvent::Kind::KeyDown: input.press(e.key); break;
      case InputEvent::Kind::KeyUp: input.release(e.key); break;
      case InputEvent::Kind::PointerDown: input.pointerDown(point); break;
      case InputEvent::Kind::PointerMove: input.pointerMove(point); break;
      case InputEvent::Kind::PointerUp: input.pointerUp(point); break;
      case InputEvent::Kind::TouchDown: input.touchDown(e.finger, point); break;
      case InputEvent::Kind::TouchMove: input.touchMove(e.finger, point); break;
      case InputEvent::Kind::TouchUp: input.touchUp(e.finger, point); break;
      case InputEvent::Kind::Tilt: input.setAcceleration(e.values); break;
      case InputEvent::Kind::Axis: input.setAxisValue(e.axis, e.values.x); break;
      case InputEvent::Kind::Clock:
        // Without a clock the event is still used up: the cursor moves past it and the message
        // appears once.
        if (clock != nullptr) {
          clock->move(e.clockShift);
          engine::Log::info("The wall clock moved by {} s to {}", e.clockShift.count(),
                            engine::formatStoredDate(clock->now()));
        } else {
          engine::Log::error("A clock line at {} s has no wall clock to move; skipped", e.at);
        }
        break;
    }
  }
}

}  // namespace app
