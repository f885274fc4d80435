#include "app/runner/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace app {
namespace {

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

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

constexpr CommandShape kCommands[] = {
    {"key_down", InputEvent::Kind::KeyDown, 0},         {"key_up", InputEvent::Kind::KeyUp, 0},
    {"pointer_down", InputEvent::Kind::PointerDown, 2}, {"pointer_move", InputEvent::Kind::PointerMove, 2},
    {"pointer_up", InputEvent::Kind::PointerUp, 2},     {"touch_down", InputEvent::Kind::TouchDown, 3},
    {"touch_move", InputEvent::Kind::TouchMove, 3},     {"touch_up", InputEvent::Kind::TouchUp, 3},
    {"tilt", InputEvent::Kind::Tilt, 1},                {"axis", InputEvent::Kind::Axis, 1},
};

}  // namespace

ScriptedInput ScriptedInput::parse(std::string_view text, std::string_view sourceName) {
  ScriptedInput script;
  std::istringstream in{std::string(text)};
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    const auto w = words(line);
    if (w.empty()) continue;
    auto bad = [&](std::string_view why) {
      engine::Log::error("{}:{}: {} in \"{}\"; the line is skipped", sourceName, lineNo, why, line);
    };
    InputEvent e;
    if (w.size() < 2 || !number(w[0], e.at) || e.at < 0) {
      bad("expected a time in seconds and a command");
      continue;
    }
    const auto shape = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const CommandShape& c) { return c.name == w[1]; });
    if (shape == std::end(kCommands)) {
      bad("unknown command");
      continue;
    }
    e.kind = shape->kind;
    std::size_t first = 2;
    if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
      if (w.size() != 3 || (e.key = engine::keyFromName(w[2])) == engine::Key::Unknown) {
        bad("expected one key name");
        continue;
      }
      script.events_.push_back(e);
      continue;
    }
    if (e.kind == InputEvent::Kind::Axis) {
      if (w.size() != 4) {
        bad("expected an axis name and a value");
        continue;
      }
      e.axis = w[2];
      first = 3;
    }
    std::vector<double> values;
    bool ok = true;
    for (std::size_t i = first; i < w.size(); ++i) {
      double v = 0;
      ok = ok && number(w[i], v);
      values.push_back(v);
    }
    const bool tiltShape = e.kind == InputEvent::Kind::Tilt && (values.size() == 1 || values.size() == 3);
    if (!ok || (!tiltShape && static_cast<int>(values.size()) != shape->numbers)) {
      bad("wrong numbers");
      continue;
    }
    const bool touch = e.kind == InputEvent::Kind::TouchDown || e.kind == InputEvent::Kind::TouchMove ||
                       e.kind == InputEvent::Kind::TouchUp;
    if (touch) {
      e.finger = static_cast<int>(values[0]);
      values.erase(values.begin());
    }
    for (std::size_t i = 0; i < values.size() && i < 3; ++i) e.values[static_cast<int>(i)] = static_cast<float>(values[i]);
    if (e.kind == InputEvent::Kind::Tilt && values.size() == 1) e.values = {e.values.x, 0.0f, -1.0f};
    script.events_.push_back(e);
  }
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.at < b.at; });
  return script;
}

std::optional<ScriptedInput> ScriptedInput::load(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    engine::Log::error("Cannot read the input script \"{}\"", path);
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return parse(text.str(), path);
}

void ScriptedInput::apply(engine::Input& input, double now) {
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
    }
  }
}

}  // namespace app
