#pragma once
// The date and time now, for the rules that count real days and hours (daily rewards, the
// rating clock). It is the one place that reads the system's clock. Tests and the headless
// runner set it to a chosen moment and move it forward or back; once set, it runs on from
// that moment with the engine's real (unscaled) time, so a headless run repeats exactly.
//
// Dates are stored in one invariant form, ISO 8601 in UTC ("2027-01-01T10:00:00Z");
// parseStoredDate also reads the older device-format texts ("01/01/2027 10:00:00 AM").

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

// "2027-01-01T10:00:00Z", to the second.
std::string formatStoredDate(WallTime when);
// The ISO form above, or the device forms "MM/DD/YYYY hh:mm:ss AM|PM" and
// "MM/DD/YYYY HH:mm:ss" (read as UTC); nothing for any other text or an impossible date.
std::optional<WallTime> parseStoredDate(std::string_view text);
// "+25h", "-90m", "30s", "+2d": a signed amount of days, hours, minutes or seconds.
std::optional<std::chrono::seconds> parseClockShift(std::string_view text);

class WallClock final : public System {
 public:
  explicit WallClock(const Time& time) : time_(time) {}

  WallTime now() const;
  // From now on the clock reads `when`, then runs on with the engine's real time.
  void set(WallTime when);
  // Moves the clock by `by` (negative: back); a clock not set yet is set to now first.
  void move(std::chrono::seconds by);
  bool isSet() const { return set_; }

  // The engine's clock, added on first use.
  static WallClock& of(Engine& engine);

 private:
  const Time& time_;
  bool set_ = false;
  WallTime base_{};
  float unscaledAtSet_ = 0.0f;
};

}  // namespace engine
