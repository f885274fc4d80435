// When a daily reward is due, what the countdown shows, and how claims move through the days.

#include "shop/DailyRewardRules.h"

#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace {

using namespace std::chrono;
namespace keys = core::StoreKeys;

// The result is dereferenced at once, so the text must be a date that parseStoredDate can read.
engine::WallTime at(const char* iso) { return *engine::parseStoredDate(iso); }

TEST(DailyRewardRulesTest, FirstLaunchMakesDayOneDue) {
  engine::SettingsStore store;
  // With nothing stored, there is no last claim to wait for: the reward is due at once and both
  // indices come out as 0, which is day 1.
  const shop::DailyCheck c = shop::checkDailyReward(store, at("2027-01-01T10:00:00Z"), 24.0f, false);
  EXPECT_TRUE(c.show);
  EXPECT_TRUE(c.due);
  EXPECT_EQ(store.getInt(keys::NextDailyRewardToShowIndex), 0);
  EXPECT_EQ(store.getInt(keys::DailyRewardToShowNow), 0);
}

// One launch after a claim: the two stored or parsed dates and whether a reward must be due. The
// name only labels a failure.
struct LaunchCase {
  const char* name;
  const char* lastClaim;
  const char* launch;
  bool due;
};

// The last claim was day 3 (the next is index 3); launches at various times after it.
TEST(DailyRewardRulesTest, ARewardIsDueOnlyMoreThanTheHoursAfterTheLastClaim) {
  // The limit is strict: exactly 24 hours is not enough, one second more is. With the clock set
  // back, the time since the claim counts as 0, so nothing is due.
  const LaunchCase cases[] = {
      {"a minute early", "2027-01-01T10:00:00Z", "2027-01-02T09:59:00Z", false},
      {"exactly 24 hours", "2027-01-01T10:00:00Z", "2027-01-02T10:00:00Z", false},
      {"a second past", "2027-01-01T10:00:00Z", "2027-01-02T10:00:01Z", true},
      {"a week away still gives the next day only", "2027-01-01T10:00:00Z", "2027-01-08T10:00:00Z", true},
      {"the clock set back", "2027-01-05T10:00:00Z", "2027-01-01T10:00:00Z", false},
      {"an older device-format text", "01/01/2027 10:00:00 AM", "2027-01-02T10:00:01Z", true},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The check writes to the store, so each case gets a new one.
    engine::SettingsStore store;
    store.setString(keys::LastSavedTime, c.lastClaim);
    store.setInt(keys::NextDailyRewardToShowIndex, 3);
    const shop::DailyCheck check = shop::checkDailyReward(store, at(c.launch), 24.0f, false);
    EXPECT_EQ(check.due, c.due);
    EXPECT_EQ(check.show, c.due);
    // The index to show is the next day's when due and -1 when not.
    EXPECT_EQ(store.getInt(keys::DailyRewardToShowNow), c.due ? 3 : -1);
    // The check leaves the next index alone, even after a week away; only recordClaim moves it.
    EXPECT_EQ(store.getInt(keys::NextDailyRewardToShowIndex), 3);
  }
}

TEST(DailyRewardRulesTest, AnUnreadableClaimDateMakesTheRewardDueOnceAndIsMended) {
  engine::SettingsStore store;
  engine::LogCapture log;
  store.setString(keys::LastSavedTime, "Freitag, 1. Januar");
  store.setInt(keys::NextDailyRewardToShowIndex, 2);
  const auto launch = at("2027-01-01T10:00:00Z");
  EXPECT_TRUE(shop::checkDailyReward(store, launch, 24.0f, false).due);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "cannot be read"));
  // The unreadable text has been replaced by the launch time, so the 24 hours now count from this
  // launch.
  EXPECT_EQ(store.getString(keys::LastSavedTime), "2027-01-01T10:00:00Z");
  EXPECT_EQ(store.getInt(keys::DailyRewardToShowNow), 2);
  // The next launch compares against that real date, not against the earliest one.
  EXPECT_FALSE(shop::checkDailyReward(store, launch + hours{2}, 24.0f, false).due);
}

TEST(DailyRewardRulesTest, TheCountdownShowsHoursMinutesAndSecondsNeverBelowZero) {
  // Parts of a second round up, so 59.2 shows a full minute and 0.2 still shows one second; zero
  // appears only when no time is left. Negative values show as zero.
  const struct {
    double remaining;
    const char* shown;
  } cases[] = {{60.0, "00:01:00"},          {59.2, "00:01:00"}, {0.2, "00:00:01"},
               {0.0, "00:00:00"},           {-5.0, "00:00:00"}, {23 * 3600.0 + 59 * 60 + 59, "23:59:59"},
               {3 * 3600.0 + 5, "03:00:05"}};
  for (const auto& c : cases) EXPECT_EQ(shop::countdownText(c.remaining), c.shown) << c.remaining;

  engine::SettingsStore store;
  store.setString(keys::LastSavedTime, "2027-01-05T10:00:00Z");
  // The claim lies four days ahead of the clock, yet the result is 0 and not negative.
  EXPECT_EQ(shop::secondsSinceLastClaim(store, at("2027-01-01T10:00:00Z")), 0.0) << "clock set back";
  EXPECT_EQ(shop::secondsSinceLastClaim(store, at("2027-01-05T10:01:00Z")), 60.0);
}

TEST(DailyRewardRulesTest, ClaimsWalkTheDaysAndWrapAfterTheLast) {
  engine::SettingsStore store;
  store.setInt(keys::NextDailyRewardToShowIndex, 5);
  const auto now = at("2027-01-01T10:00:00Z");
  // The last argument is the number of days, and the index moves to (5 + 1) % 7 = 6. recordClaim
  // does not ask whether a reward is due, so the second call with the same time moves on as well.
  shop::recordClaim(store, now, 7);
  EXPECT_EQ(store.getInt(keys::NextDailyRewardToShowIndex), 6);
  EXPECT_EQ(store.getString(keys::LastSavedTime), "2027-01-01T10:00:00Z");
  shop::recordClaim(store, now, 7);
  // (6 + 1) % 7 = 0.
  EXPECT_EQ(store.getInt(keys::NextDailyRewardToShowIndex), 0) << "day 7 claimed: day 1 is next";
}

}  // namespace
