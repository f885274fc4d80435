// The wall clock: stored dates in their one invariant form (and the older device forms still
// read), shifts of the clock as scripts write them, and a set clock that runs on with the
// engine's real time.

#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono;
using engine::WallTime;

WallTime at(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

struct DateCase {
  const char* text;
  std::optional<WallTime> when;
};

TEST(WallClockTest, StoredDatesReadInEveryKnownFormAndNothingElse) {
  const DateCase cases[] = {
      {"2027-01-01T10:00:00Z", at(2027, 1, 1, 10, 0, 0)},
      {"2028-02-29T23:59:59Z", at(2028, 2, 29, 23, 59, 59)},
      {"01/02/2027 09:59:00 PM", at(2027, 1, 2, 21, 59, 0)},
      {"01/02/2027 12:00:00 AM", at(2027, 1, 2, 0, 0, 0)},
      {"12/31/2026 18:30:05", at(2026, 12, 31, 18, 30, 5)},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
      {"2027-02-29T10:00:00Z", std::nullopt},  // not a leap year
      {"2027-01-01T24:00:00Z", std::nullopt},
      {"2027-01-01T10:00:00", std::nullopt},  // no zone: not the stored form
      {"2027-01-01T10:00:00Zjunk", std::nullopt},
      {"01/02/2027 13:00:00 PM", std::nullopt},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::parseStoredDate(c.text), c.when);
  }
  EXPECT_EQ(engine::formatStoredDate(at(2027, 1, 1, 10, 0, 0) + milliseconds{900}), "2027-01-01T10:00:00Z");
  const WallTime leap = at(2028, 2, 29, 7, 8, 9);
  EXPECT_EQ(engine::parseStoredDate(engine::formatStoredDate(leap)), leap);
}

TEST(WallClockTest, ShiftsAreSignedAmountsOfOneUnit) {
  EXPECT_EQ(engine::parseClockShift("+25h"), hours{25});
  EXPECT_EQ(engine::parseClockShift("-90m"), minutes{-90});
  EXPECT_EQ(engine::parseClockShift("30s"), seconds{30});
  EXPECT_EQ(engine::parseClockShift("+2d"), hours{48});
  for (const char* bad : {"", "h", "+h", "25", "25x", "+2.5h", "++1h", "99999999999999d"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(engine::parseClockShift(bad));
  }
}

TEST(WallClockTest, ASetClockRunsOnWithRealTimeAndMovesBothWays) {
  engine::Engine engine;
  engine::WallClock& clock = engine::WallClock::of(engine);
  EXPECT_EQ(&clock, &engine::WallClock::of(engine)) << "one clock per engine";
  EXPECT_FALSE(clock.isSet());
  const WallTime start = at(2027, 1, 1, 10, 0, 0);
  clock.set(start);
  for (int i = 0; i < 60; ++i) engine.frame(0.25f);  // 15 real seconds
  EXPECT_EQ(floor<seconds>(clock.now()), start + seconds{15});
  engine.time().timeScale = 0.0f;  // a paused game still lives through real time
  for (int i = 0; i < 4; ++i) engine.frame(0.25f);
  EXPECT_EQ(floor<seconds>(clock.now()), start + seconds{16});
  clock.move(hours{25});
  EXPECT_EQ(floor<seconds>(clock.now()), start + hours{25} + seconds{16});
  clock.move(-hours{48});
  EXPECT_EQ(floor<seconds>(clock.now()), start - hours{23} + seconds{16});
}

}  // namespace
