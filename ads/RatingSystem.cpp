/*
 * Decides when to ask for a rating from an hour clock, a launch count, event counters and reminder
 * flags, all kept in the settings store. launch() refreshes the hours and the count first, because
 * TestLaunchConditions() compares those fields with the limits. A granted request restarts the
 * counters that reached their limit, and the player's answer then picks the first or the longer
 * limits for next time. Events take a separate path through EventDidOccur(), the only place here
 * that consults the disabled flag.
 */
#include "ads/RatingSystem.h"

#include <cstdio>
#include <ctime>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace ads {

namespace {

constexpr std::string_view kLastLaunch = core::StoreKeys::LastLaunchTime;
constexpr std::string_view kClockStart = core::StoreKeys::DayBasedRatingTimeStart;
constexpr std::string_view kLaunches = core::StoreKeys::LaunchedCount;
// For both reminder flags, 1 selects the longer limit and any other value the first one.
constexpr std::string_view kDayReminder = core::StoreKeys::DayBasedRatingRemindMeLatterStarted;
constexpr std::string_view kLaunchReminder = core::StoreKeys::LaunchCountRemindMeLatterStarted;
constexpr std::string_view kDisabled = core::StoreKeys::RatingSystemDisabled;

// The day is checked only against 1 to 31; timegm carries any excess over, so 31 February 2026
// becomes 3 March. Second 60 is accepted as a leap second and rolls into the next minute.
std::optional<WallClock> fromFields(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 60)
    return std::nullopt;
  std::tm t{};
  // std::tm counts years from 1900 and months from 0: December 2026 is 126 and 11.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // timegm reads the fields as UTC, the counterpart of gmtime_r in formatStoredDate(), so a round
  // trip does not depend on the device's time zone.
  return std::chrono::system_clock::from_time_t(timegm(&t));
}

}  // namespace

std::string formatStoredDate(WallClock when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  // The text takes 20 characters plus the terminator, well within the buffer.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::optional<WallClock> parseStoredDate(std::string_view text) {
  // sscanf needs a terminated string, which a string_view does not guarantee.
  const std::string s(text);
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, used = 0;
  // %n stores the characters consumed and is not counted in the result, hence 6. Comparing it with
  // the length rejects trailing text, and a missing Z leaves it at 0.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &y, &mo, &d, &h, &mi, &sec, &used) == 6 &&
      used == static_cast<int>(s.size()))
    return fromFields(y, mo, d, h, mi, sec);
  char half[3] = {};
  // Reset before each attempt, because %n is written only when the scan gets that far and an old
  // value could pass for a match.
  used = 0;
  if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2s%n", &mo, &d, &y, &h, &mi, &sec, half, &used) == 7 &&
      used == static_cast<int>(s.size())) {
    const std::string_view suffix(half);
    if (h < 1 || h > 12 || (suffix != "AM" && suffix != "PM")) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 11 PM becomes 23.
    h = h % 12 + (suffix == "PM" ? 12 : 0);
    return fromFields(y, mo, d, h, mi, sec);
  }
  used = 0;
  // Month comes first here too, and the text has no zone, so it is taken as UTC.
  if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &mo, &d, &y, &h, &mi, &sec, &used) == 6 &&
      used == static_cast<int>(s.size()))
    return fromFields(y, mo, d, h, mi, sec);
  return std::nullopt;
}

// The store is held by reference and must outlive this object; the rules are its own copy.
RatingSystem::RatingSystem(engine::SettingsStore& store, RatingRules rules)
    : store_(store), rules_(std::move(rules)) {}

void RatingSystem::ResetDayBasedRatingTimeStart(WallClock now) {
  store_.setString(kClockStart, formatStoredDate(now));
}

void RatingSystem::ResetLaunchCount() { store_.setInt(kLaunches, 0); }
void RatingSystem::StartDayBasedRatingRemindMeLatter() { store_.setInt(kDayReminder, 1); }
void RatingSystem::StopDayBasedRatingRemindMeLatter() { store_.setInt(kDayReminder, 0); }
void RatingSystem::StopDayBasedRatingRemindMeLatterAndReset(WallClock now) {
  StopDayBasedRatingRemindMeLatter();
  ResetDayBasedRatingTimeStart(now);
}
void RatingSystem::StartLaunchCountRemindMeLatter() { store_.setInt(kLaunchReminder, 1); }
void RatingSystem::StopLaunchCountRemindMeLatter() { store_.setInt(kLaunchReminder, 0); }
void RatingSystem::StopLaunchCountRemindMeLatterAndReset() {
  StopLaunchCountRemindMeLatter();
  ResetLaunchCount();
}
void RatingSystem::ResetEventWithEventName(std::string_view eventName) {
  // The same key EventDidOccur() counts under, so the event starts again from 0.
  store_.setInt(core::StoreKeys::ratingEvent(eventName), 0);
}

float RatingSystem::hoursSince(std::string_view key, WallClock now) {
  const std::string text = store_.getString(key);
  const std::optional<WallClock> then = parseStoredDate(text);
  // Whichever key was read, it is the rating clock that restarts. A device clock set back can also
  // lead here, since the stored date then lies ahead of now.
  if (!then || *then > now) {
    engine::Log::warning("The stored date \"{}\" under {} cannot be used; the rating clock restarts", text,
                         key);
    ResetDayBasedRatingTimeStart(now);
    return 0.0f;
  }
  // The 3600-second ratio makes the unit hours: 90 minutes give 1.5.
  return std::chrono::duration<float, std::ratio<3600>>(now - *then).count();
}

RatingDialogueType RatingSystem::launch(WallClock now) {
  const std::string last = store_.getString(kLastLaunch);
  engine::Log::info("Last Saved Time{}", last);
  if (last.empty()) {
    engine::Log::info("Game Is Launching For The First Time");
    ResetDayBasedRatingTimeStart(now);
  } else {
    // Must come before the clock is read: if the last launch date is unusable, this restarts the
    // clock and the next line measures about 0 hours.
    HoursSinceLastLaunch = hoursSince(kLastLaunch, now);
    HoursSinceDayBasedRatingStarted = hoursSince(kClockStart, now);
  }
  // Counts the current launch as well, so a limit of 6 is reached on the sixth launch.
  LaunchCount = store_.addInt(kLaunches, 1).value;
  const RatingDialogueType type = TestLaunchConditions(now);
  if (type != RatingDialogueType::None) engine::Log::info("Launch Conditions passed");
  // Written last, so the hours above are measured from the previous launch.
  store_.setString(kLastLaunch, formatStoredDate(now));
  return type;
}

// More than a query: a passing test restarts the stored counters, so calling it again soon gives a
// different answer.
RatingDialogueType RatingSystem::TestLaunchConditions(WallClock now) {
  const bool dayReminder = store_.getInt(kDayReminder) == 1;
  const bool launchReminder = store_.getInt(kLaunchReminder) == 1;
  const bool time =
      HoursSinceDayBasedRatingStarted >= (dayReminder ? rules_.OnLaunchDayReminder : rules_.OnLaunchDayLimit);
  const bool launches =
      LaunchCount >= (launchReminder ? rules_.OnLaunchLaunchReminder : rules_.OnLaunchLaunchLimit);
  const bool passes = rules_.LaunchConditionType == ConditionType::AND ? time && launches : time || launches;
  RatingDialogueType type = RatingDialogueType::None;
  // Under AND, a limit reached alone resets nothing and waits for the other. Under OR with the
  // default rules, 5 hours and 2 launches give DayBased and leave the launch count alone. When
  // both are reached, both restart and LaunchCountBased wins.
  if (passes) {
    if (time) {
      ResetDayBasedRatingTimeStart(now);
      type = RatingDialogueType::DayBased;
    }
    if (launches) {
      store_.setInt(kLaunches, 0);
      type = RatingDialogueType::LaunchCountBased;
    }
  }
  engine::Log::info("Testing Launch Conditions{}", static_cast<int>(type));
  return type;
}

bool RatingSystem::EventDidOccur(std::string_view eventName) {
  for (const RateEvent& event : rules_.RatingEvents) {
    // Names absent from the rules are never counted and give false.
    if (event.RateEventName != eventName) continue;
    const std::string key = core::StoreKeys::ratingEvent(eventName);
    const int count = store_.addInt(key, 1).value;
    engine::Log::info("Events Occured {} Total Events To Occor {} Event Name is {}", count,
                      event.RateEventLimit, eventName);
    if (count < event.RateEventLimit) return false;
    // With a limit of 3, the third call gets here. The counter restarts before the disabled check,
    // so it keeps cycling even when no request may be shown.
    store_.setInt(key, 0);
    engine::Log::info("Showing Event Based Rating Dialogue");
    if (store_.getInt(kDisabled) == 1) return false;
    engine::Log::info("Showing Event Based Rating");
    return true;
  }
  return false;
}

void RatingSystem::RateButtonPressed(RatingDialogueType type) {
  NotNowButtonPressed(type);
  store_.setInt(kDisabled, 1);
}

// Returns the request's kind to its shorter first limit without touching the counters; event
// requests have no reminder flag, so nothing changes for them.
void RatingSystem::NotNowButtonPressed(RatingDialogueType type) {
  if (type == RatingDialogueType::DayBased) StopDayBasedRatingRemindMeLatter();
  if (type == RatingDialogueType::LaunchCountBased) StopLaunchCountRemindMeLatter();
}

void RatingSystem::RemindMeLatterButtonPressed(RatingDialogueType type, WallClock now) {
  // An event request has no wait of its own, so postponing it postpones both launch-time kinds.
  const bool both = type == RatingDialogueType::EventBaseds;
  if (both || type == RatingDialogueType::LaunchCountBased) {
    // The counter restarts together with the flag, so the longer wait is counted from this answer:
    // 12 more launches with the default rules. The flag stays set until a rate or not-now answer
    // of that kind, or a direct stop.
    ResetLaunchCount();
    StartLaunchCountRemindMeLatter();
  }
  if (both || type == RatingDialogueType::DayBased) {
    ResetDayBasedRatingTimeStart(now);
    StartDayBasedRatingRemindMeLatter();
  }
}

}  // namespace ads
