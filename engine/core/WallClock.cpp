/*
 * Turns moments into stored text and back, parses signed time shifts, and runs a clock that can be
 * set. Dates are read in two steps: scanWhole matches the layout and fromFields checks the ranges,
 * and a failure in either gives nothing. WallClock reads the system clock until set or move is
 * called; after that it adds the elapsed unscaled time to a stored base.
 */
#include "engine/core/WallClock.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <memory>

namespace engine {
namespace {

std::optional<WallTime> fromFields(int year, int month, int day, int hour, int minute, int second) {
  // The day's upper limit is left to date.ok(), which knows the length of the month. A leap
  // second, :60, is refused.
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year},
                                         std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return std::nullopt;  // 31 April, 29 February of a common year
  return std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
         std::chrono::seconds{second};
}

// sscanf with a check that the whole text was used.
template <typename... Args>
bool scanWhole(const std::string& s, const char* format, int expected, Args*... args) {
  // %n does not count towards the result and is reached only if everything before it matched.
  // "2027-01-01T10:00:00" without its Z fills six fields but leaves used at -1, so it is refused.
  // Each format must therefore end in %n.
  int used = -1;
  return std::sscanf(s.c_str(), format, args..., &used) == expected && used == static_cast<int>(s.size());
}

}  // namespace

std::string formatStoredDate(WallTime when) {
  // floor rounds towards the past, so the time of day is not negative before 1970: one second
  // before it gives 1969-12-31T23:59:59Z.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
  const auto days = std::chrono::floor<std::chrono::days>(seconds);
  const std::chrono::year_month_day date{days};
  const std::chrono::hh_mm_ss time{seconds - days};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

std::optional<WallTime> parseStoredDate(std::string_view text) {
  const std::string s(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  if (scanWhole(s, "%4d-%2d-%2dT%2d:%2d:%2dZ%n", 6, &y, &mo, &d, &h, &mi, &sec))
    return fromFields(y, mo, d, h, mi, sec);
  char half[3] = {};
  if (scanWhole(s, "%2d/%2d/%4d %2d:%2d:%2d %2s%n", 7, &mo, &d, &y, &h, &mi, &sec, &half[0])) {
    const std::string_view suffix(half);
    if (h < 1 || h > 12 || (suffix != "AM" && suffix != "PM")) return std::nullopt;
    // h % 12 turns 12 AM into 0 and 12 PM into 12; 1 PM becomes 13.
    return fromFields(y, mo, d, h % 12 + (suffix == "PM" ? 12 : 0), mi, sec);
  }
  if (scanWhole(s, "%2d/%2d/%4d %2d:%2d:%2d%n", 6, &mo, &d, &y, &h, &mi, &sec))
    return fromFields(y, mo, d, h, mi, sec);
  return std::nullopt;
}

std::optional<std::chrono::seconds> parseClockShift(std::string_view text) {
  if (text.size() < 2) return std::nullopt;
  long long sign = 1;
  if (text.front() == '+' || text.front() == '-') {
    sign = text.front() == '-' ? -1 : 1;
    text.remove_prefix(1);
  }
  long long unit = 0;
  switch (text.empty() ? '\0' : text.back()) {
    case 'd': unit = 86400; break;
    case 'h': unit = 3600; break;
    case 'm': unit = 60; break;
    case 's': unit = 1; break;
    default: return std::nullopt;
  }
  // "-90m" leaves "90" here and ends as -1 * 90 * 60 = -5400 seconds; "+h" leaves nothing and is
  // refused.
  text.remove_suffix(1);
  long long amount = 0;
  // The limit below is divided by the unit, so it is checked before multiplying: 3,650,000 for
  // days, 87,600,000 for hours.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // Ten thousand years either way is more than any date the game stores.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      amount > 3'650'000LL * 86400 / unit)
    return std::nullopt;
  return std::chrono::seconds{sign * amount * unit};
}

WallTime WallClock::now() const {
  if (!set_) return std::chrono::system_clock::now();
  const double since = static_cast<double>(time_.unscaledTime) - static_cast<double>(unscaledAtSet_);
  return base_ + std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(since));
}

void WallClock::set(WallTime when) {
  base_ = when;
  unscaledAtSet_ = time_.unscaledTime;
  set_ = true;
}

// now() is read before set replaces the base, so successive moves add up.
void WallClock::move(std::chrono::seconds by) { set(now() + by); }

WallClock& WallClock::of(Engine& engine) {
  if (WallClock* clock = engine.system<WallClock>()) return *clock;
  return engine.addSystem(std::make_unique<WallClock>(engine.time()));
}

}  // namespace engine
