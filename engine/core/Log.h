#pragma once
// The platform log: three levels, written to stderr and to any attached sinks.
//
// The log is the one process-wide service of the engine, like stderr itself: data readers and
// engine services that have no scene at hand still need to report bad input. Tests attach a
// LogCapture to read what was written; the headless runner attaches a trace sink.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Log, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Log;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void write(LogLevel level, std::string_view text);
  static void info(std::string_view text) { write(LogLevel::Log, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }

  template <typename... Args>
  static void info(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Log, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void warning(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void error(fmt::format_string<Args...> f, Args&&... args) {
    write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  // Sinks receive every line after it went to stderr. Returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
  // stderr output can be silenced (tests that feed thousands of bad inputs).
  static void setEchoToStderr(bool echo);
  static bool echoesToStderr();
};

// Collects every line written while it lives; tests read `lines()` or search them.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view fragment) const;
  bool contains(LogLevel level, std::string_view fragment) const;
  int count(LogLevel level) const;
  void clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
  int sinkId_ = -1;
};

}  // namespace engine
