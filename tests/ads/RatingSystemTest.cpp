/*
 * Checks the stored date format, the rules for when to ask for a rating, and the rhythm of the
 * notices. Launch times are passed in rather than read from a clock, so hours pass without
 * waiting. Counters and dates live in a settings store in a temporary folder, and that store is
 * what carries state from one simulated launch to the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "ads/NoticeDecisions.h"
#include "ads/RatingSystem.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

using ads::RatingDialogueType;
using std::chrono::hours;

// The launch times in the tests below are offsets from this instant, which is why expected stored
// texts can be written out by hand.
const ads::WallClock kStart = *ads::parseStoredDate("2026-06-01T12:00:00Z");

TEST(StoredDate, WritesOneInvariantFormAndReadsOlderDeviceTexts) {
  EXPECT_EQ(ads::formatStoredDate(kStart), "2026-06-01T12:00:00Z");
  const struct {
    const char* text;
    bool readable;
    const char* same;  // the ISO text it means
  } cases[] = {
      {"06/01/2026 12:00:00", true, "2026-06-01T12:00:00Z"},
      {"6/1/2026 12:00:00 PM", true, "2026-06-01T12:00:00Z"},
      {"6/1/2026 12:30:00 AM", true, "2026-06-01T00:30:00Z"},
      {"", false, ""},
      {"yesterday", false, ""},
      {"2026-13-01T00:00:00Z", false, ""},
      {"2026-06-01T12:00:00Z trailing", false, ""},
      {"6/1/2026 13:00:00 PM", false, ""},
  };
  // The twelve-hour cases pin both ends of the clock: 12 PM stays 12, 12:30 AM becomes 00:30, and
  // 13 PM is refused. The written form is compared only for texts that parsed.
  for (const auto& c : cases) {
    const auto parsed = ads::parseStoredDate(c.text);
    EXPECT_EQ(parsed.has_value(), c.readable) << c.text;
    if (parsed) {
      EXPECT_EQ(ads::formatStoredDate(*parsed), c.same) << c.text;
    }
  }
}

struct RatingFixture : ::testing::Test {
  testing_support::TempFolder folder;
  engine::SettingsStore store{folder.path()};
  engine::LogCapture log;
  ads::RatingRules rules;
  // Builds a new RatingSystem for each launch, as a restarted game would, so whatever a later
  // launch remembers has to come from the store.
  RatingDialogueType launchAt(ads::WallClock when) {
    ads::RatingSystem rating(store, rules);
    return rating.launch(when);
  }
};

TEST_F(RatingFixture, FirstLaunchStartsTheClockAndAsksNothing) {
  EXPECT_EQ(launchAt(kStart), RatingDialogueType::None);
  EXPECT_EQ(store.getString("DayBasedRatingTimeStart"), "2026-06-01T12:00:00Z");
  EXPECT_EQ(store.getInt("LaunchedCount"), 1);
}

TEST_F(RatingFixture, SixthLaunchAsksAndRemindMeLaterWaitsTwelveMore) {
  // Limits this high keep the day-based question out of the way, as the launches are only minutes
  // apart.
  rules.OnLaunchDayLimit = 1000;  // only launches count here
  rules.OnLaunchDayReminder = 1000;
  std::vector<RatingDialogueType> got;
  for (int i = 0; i < 6; ++i) got.push_back(launchAt(kStart + std::chrono::minutes(i)));
  EXPECT_EQ(got.back(), RatingDialogueType::LaunchCountBased);
  // Asking sets the count back to zero, so the wait after the reminder is counted from here and
  // not from six.
  EXPECT_EQ(store.getInt("LaunchedCount"), 0);
  ads::RatingSystem(store, rules).RemindMeLatterButtonPressed(RatingDialogueType::LaunchCountBased, kStart);
  int launches = 0;
  RatingDialogueType type = RatingDialogueType::None;
  // The launch that asks is counted too: twelve means eleven quiet launches and then the question.
  // The bound of 20 ends the loop if the question never comes.
  while (type == RatingDialogueType::None && launches < 20) {
    type = launchAt(kStart + std::chrono::minutes(10 + launches));
    ++launches;
  }
  EXPECT_EQ(launches, 12);
}

TEST_F(RatingFixture, HoursOnTheClockAskDayBasedAndBadOrFutureDatesRestartIt) {
  rules.OnLaunchLaunchLimit = 1000;
  // The first launch stores 07:00 as the start of the clock, so the next one, at 12:00, finds five
  // hours on it.
  launchAt(kStart - hours(5));
  EXPECT_EQ(launchAt(kStart), RatingDialogueType::DayBased) << "5 hours >= 4";
  EXPECT_EQ(store.getString("DayBasedRatingTimeStart"), "2026-06-01T12:00:00Z") << "restarted";

  // One text cannot be parsed and the other lies ahead of the launch. Both are replaced by the
  // launch's own time, 13:00, and nothing is asked on that launch.
  for (const char* stored : {"garbage", "2099-01-01T00:00:00Z"}) {
    store.setString("DayBasedRatingTimeStart", stored);
    EXPECT_EQ(launchAt(kStart + hours(1)), RatingDialogueType::None) << stored;
    EXPECT_EQ(store.getString("DayBasedRatingTimeStart"), "2026-06-01T13:00:00Z") << stored;
  }
  EXPECT_TRUE(log.contains("the rating clock restarts"));
}

TEST_F(RatingFixture, EventLimitAsksEveryThirdTimeUntilTheRatingIsGiven) {
  rules.RatingEvents = {{"GameFail", 3}};
  ads::RatingSystem rating(store, rules);
  std::vector<bool> asked;
  for (int i = 0; i < 3; ++i) asked.push_back(rating.EventDidOccur("GameFail"));
  EXPECT_EQ(asked, (std::vector<bool>{false, false, true}));
  // The third event reaches the limit of 3 and clears the counter, which is stored under the
  // event's own name.
  EXPECT_EQ(store.getInt("GameFail"), 0);
  EXPECT_FALSE(rating.EventDidOccur("Gamefail")) << "names are compared whole";
  rating.RateButtonPressed(RatingDialogueType::EventBaseds);
  // Starting from zero, three more events would reach the limit again, so their silence comes from
  // the rating having been given and not from a low count.
  store.setInt("GameFail", 0);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(rating.EventDidOccur("GameFail"));
}

TEST_F(RatingFixture, NoticesFollowSkipRhythmPrivacyOnceAndInformationOncePerVersion) {
  ads::DialogueSettings d;
  d.ShouldShowUpdateDialogue = true;
  d.UpdateDialogueSkipCount = 2;
  d.UpdateDialogueVersion = 1.5f;
  d.ShouldShowPrivacyDialogue = true;
  d.ShouldShowInformationDialogue = true;
  d.InformationDialogueVersion = 2.5f;
  std::vector<bool> update, privacy, information;
  for (int run = 0; run < 6; ++run) {
    // Each call stands for one start of the game at version 1.0 and also advances the stored
    // counters, so the order and number of calls matter. With a skip count of 2, runs 0 and 1 are
    // skipped and run 2 shows the update notice, then the pattern repeats up to run 5.
    const ads::NoticeDecisions will = ads::decideNotices(d, 1.0f, store);
    update.push_back(will.WillShowUpdateDialogueOnMainMenu);
    privacy.push_back(will.WillShowPrivacyDialogue);
    information.push_back(will.WillShowInformationDialogue);
  }
  EXPECT_EQ(update, (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(privacy, (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(information, (std::vector<bool>{true, false, false, false, false, false}));
  // The version is part of the key, so a notice with another version has no mark yet and is shown
  // again.
  EXPECT_EQ(store.getInt("InformationVersion2.5"), 1);

  d.InformationDialogueVersion = 3.0f;
  EXPECT_TRUE(ads::decideNotices(d, 1.0f, store).WillShowInformationDialogue) << "a new version";
  EXPECT_FALSE(ads::decideNotices(d, 2.0f, store).WillShowUpdateDialogueOnMainMenu)
      << "live version not newer than this one";
}

}  // namespace
