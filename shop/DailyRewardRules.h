#pragma once
// The rules of the daily rewards, apart from any screen: a reward is due once more than the
// set hours have passed since the last claim (strictly more; not at calendar midnight), days
// are never skipped, and after the last day the sequence starts again at day 1.
//
// Dates are stored as ISO 8601 in UTC; older device-format texts are still read. An
// unreadable "LastSavedTime" makes the reward due once and is replaced by a valid date (now),
// so later launches compare against a real time. A clock set back makes nothing due until the
// time has passed again, and a countdown never shows less than zero.

#include <string>

#include "engine/core/WallClock.h"

namespace engine {
class SettingsStore;
}

namespace shop {

struct DailyCheck {
  bool show = false;  // open the dialogue
  bool due = false;   // a reward can be claimed now
};

// The launch's daily check: decides, stores "DailyRewardToShowNow" (-1 when none is due, else
// the next day's index) and, on a first launch, "NextDailyRewardToShowIndex" = 0.
DailyCheck checkDailyReward(engine::SettingsStore& store, engine::WallTime now, float hoursBetween,
                            bool alwaysShow);

// Seconds from the last claim to now; 0 when there is no readable claim or the clock is behind
// it.
double secondsSinceLastClaim(const engine::SettingsStore& store, engine::WallTime now);

// "HH:MM:SS" of a time left, whole seconds rounded up (00:00:00 only once it has run out),
// the hours as their part of a day (0 to 23); never negative.
std::string countdownText(double remainingSeconds);

// A claim: stores now as "LastSavedTime" and moves "NextDailyRewardToShowIndex" on, to 0 after
// the last of `dayCount` days.
void recordClaim(engine::SettingsStore& store, engine::WallTime now, int dayCount);

}  // namespace shop
