#pragma once
// When to ask the player for a rating: after enough hours on the rating clock, enough launches,
// or enough of a counted game event, with a longer wait after "remind me later". Everything it
// counts lives in the settings store. Dates are stored in one invariant form (ISO 8601, UTC);
// the device-format texts older stores hold are still read, and a date that cannot be read or
// lies in the future restarts the rating clock instead of counting huge hours.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace ads {

enum class RatingDialogueType { None = 0, DayBased = 1, LaunchCountBased = 2, EventBaseds = 3 };
enum class ConditionType { AND = 0, OR = 1 };

struct RateEvent {
  std::string RateEventName;  // also its counter's key in the store
  int RateEventLimit = 0;
};

struct RatingRules {
  int OnLaunchDayLimit = 4;         // hours before the first time-based request
  int OnLaunchDayReminder = 6;      // hours after remind-me-later
  int OnLaunchLaunchLimit = 6;      // launches before the first launch-based request
  int OnLaunchLaunchReminder = 12;  // launches after remind-me-later
  ConditionType LaunchConditionType = ConditionType::OR;
  std::vector<RateEvent> RatingEvents;
};

using WallClock = std::chrono::system_clock::time_point;

std::string formatStoredDate(WallClock when);  // "2026-12-25T23:37:54Z"
// ISO 8601 UTC as written above, or the device texts "12/25/2026 11:37:54 PM" and
// "12/25/2026 23:37:54"; nothing for anything else.
std::optional<WallClock> parseStoredDate(std::string_view text);

class RatingSystem {
 public:
  RatingSystem(engine::SettingsStore& store, RatingRules rules);

  // Once per launch: updates the clock and the launch count; the request to show, if any.
  RatingDialogueType launch(WallClock now);
  RatingDialogueType TestLaunchConditions(WallClock now);
  // Counts one event; true when the rating request is to be shown now.
  bool EventDidOccur(std::string_view eventName);

  // The player's answers to a request of `type`.
  void RateButtonPressed(RatingDialogueType type);
  void NotNowButtonPressed(RatingDialogueType type);
  void RemindMeLatterButtonPressed(RatingDialogueType type, WallClock now);

  // Direct changes of the stored rating state, for scene buttons and developer tools.
  void ResetDayBasedRatingTimeStart(WallClock now);
  void ResetLaunchCount();
  void StartDayBasedRatingRemindMeLatter();
  void StopDayBasedRatingRemindMeLatter();
  void StopDayBasedRatingRemindMeLatterAndReset(WallClock now);
  void StartLaunchCountRemindMeLatter();
  void StopLaunchCountRemindMeLatter();
  void StopLaunchCountRemindMeLatterAndReset();
  void ResetEventWithEventName(std::string_view eventName);  // its counter back to 0

  float HoursSinceLastLaunch = 0.0f;
  float HoursSinceDayBasedRatingStarted = 0.0f;
  int LaunchCount = 0;
  const RatingRules& rules() const { return rules_; }

 private:
  // Hours from the date stored under `key` to now; restarts the rating clock when unreadable.
  float hoursSince(std::string_view key, WallClock now);

  engine::SettingsStore& store_;
  RatingRules rules_;
};

}  // namespace ads
