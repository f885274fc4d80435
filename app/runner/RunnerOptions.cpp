#include "app/runner/RunnerOptions.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace app {
namespace {

template <typename T>
bool parseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* RunnerOptions::usage() {
  return "usage: ride-headless --scene NAME [--frames N | --seconds S] [--dt D] [--seed S]\n"
         "                    [--data-dir DIR] [--set KEY=VALUE]... [--input FILE] [--trace FILE]\n"
         "                    [--watch OBJECT/Component.field]... [--watch-every S]\n"
         "                    [--screenshot FILE [--at-frame N]]\n";
}

long long RunnerOptions::frameCount() const {
  if (frames >= 0) return frames;
  return static_cast<long long>(std::llround(seconds / dt));
}

std::optional<RunnerOptions> RunnerOptions::parse(const std::vector<std::string>& args) {
  RunnerOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        engine::Log::error("{} needs a value", a);
        return nullptr;
      }
      return &args[++i];
    };
    auto fail = [&](const std::string& v) {
      engine::Log::error("{}: \"{}\" is not a valid value", a, v);
      return std::nullopt;
    };
    const std::string* v = nullptr;
    if (a == "--scene") {
      if (!(v = value())) return std::nullopt;
      o.scene = *v;
    } else if (a == "--frames") {
      if (!(v = value())) return std::nullopt;
      if (!parseNumber(*v, o.frames) || o.frames < 0) return fail(*v);
    } else if (a == "--seconds") {
      if (!(v = value())) return std::nullopt;
      if (!parseNumber(*v, o.seconds) || !(o.seconds >= 0)) return fail(*v);
    } else if (a == "--dt") {
      if (!(v = value())) return std::nullopt;
      if (!parseNumber(*v, o.dt) || !(o.dt > 0) || o.dt > 1.0) return fail(*v);
    } else if (a == "--seed") {
      if (!(v = value())) return std::nullopt;
      if (!parseNumber(*v, o.seed)) return fail(*v);
    } else if (a == "--data-dir") {
      if (!(v = value())) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--set") {
      if (!(v = value())) return std::nullopt;
      const std::size_t eq = v->find('=');
      if (eq == 0 || eq == std::string::npos) return fail(*v);
      o.settings.emplace_back(v->substr(0, eq), v->substr(eq + 1));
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
      if (!parseNumber(*v, o.watchEvery) || !(o.watchEvery >= 0)) return fail(*v);
    } else if (a == "--screenshot") {
      if (!(v = value())) return std::nullopt;
      o.screenshotFile = *v;
    } else if (a == "--at-frame") {
      if (!(v = value())) return std::nullopt;
      if (!parseNumber(*v, o.screenshotFrame) || o.screenshotFrame < 1) return fail(*v);
    } else {
      engine::Log::error("Unknown option \"{}\"", a);
      return std::nullopt;
    }
  }
  if (o.scene.empty()) {
    engine::Log::error("--scene NAME is required");
    return std::nullopt;
  }
  return o;
}

}  // namespace app
