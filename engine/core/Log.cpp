/*
 * Writes each line to stderr while echo is on, then passes it to the registered sinks in the order
 * they were added. Sinks, the id counter and the echo flag sit in one shared state that the static
 * calls reach through a single accessor. LogCapture is built on this: it registers a sink that
 * stores lines and removes it on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
  std::vector<std::pair<int, Log::Sink>> sinks;
  int nextId = 1;
  bool echo = true;
};

// Built on first use, so logging also works during static initialisation.
LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "log";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "log";
}

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (s.echo) {
    // The view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level).data(), static_cast<int>(text.size()),
                 text.data());
  }
  if (s.sinks.empty()) return;
  const LogLine line{level, std::string(text)};
  // A sink may add or remove sinks while it runs: iterate over a snapshot.
  const auto sinks = s.sinks;
  for (const auto& [id, sink] : sinks) sink(line);
}

int Log::addSink(Sink sink) {
  LogState& s = state();
  const int id = s.nextId++;
  s.sinks.emplace_back(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) {
  auto& sinks = state().sinks;
  // An unknown id matches nothing and is ignored.
  std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::setEchoToStderr(bool echo) { state().echo = echo; }

bool Log::echoesToStderr() { return state().echo; }

LogCapture::LogCapture() {
  // The sink holds this object's address, so it must be removed before the object goes.
  sinkId_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

bool LogCapture::contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

int LogCapture::count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
