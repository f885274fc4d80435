/*
 * Decides from the stored claim date whether a reward can be claimed, turns the time left into
 * text and records a claim. The functions keep no state of their own: what lasts lies in the
 * store, as the last claim's date, the next day's index and the index due now. The check reads the
 * date and index that recordClaim writes. A claim leaves the index due now as it is, so that one
 * changes only with the next check.
 */
#include "shop/DailyRewardRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace shop {

namespace keys = core::StoreKeys;

DailyCheck checkDailyReward(engine::SettingsStore& store, engine::WallTime now, float hoursBetween,
                            bool alwaysShow) {
  DailyCheck c;
  // Opening on request makes no reward due: `due` stays false unless a branch below sets it.
  c.show = alwaysShow;
  if (alwaysShow) engine::Log::info("Show DailyReward Dialogue");
  const std::string saved = store.getString(keys::LastSavedTime);
  if (saved.empty()) {
    engine::Log::info("Show DailyReward Dialogue 2");
    store.setInt(keys::NextDailyRewardToShowIndex, 0);
    c.show = c.due = true;
  } else if (const auto then = engine::parseStoredDate(saved); !then) {
    engine::Log::warning(
        "Daily reward: the last claim's date \"{}\" cannot be read; the reward is due and the date "
        "is reset to now",
        saved);
    // The next day's index is left alone, so an unreadable date costs no progress through the
    // days.
    store.setString(keys::LastSavedTime, engine::formatStoredDate(now));
    c.show = c.due = true;
  } else {
    const double hours = std::chrono::duration<double>(now - *then).count() / 60.0 / 60.0;
    if (hours > static_cast<double>(hoursBetween)) {
      engine::Log::info("Show DailyReward Dialogue 3");
      c.show = c.due = true;
    }
  }
  // Cleared first, so that an index from an earlier check does not remain when nothing is due now.
  store.setInt(keys::DailyRewardToShowNow, -1);
  if (c.due) store.setInt(keys::DailyRewardToShowNow, store.getInt(keys::NextDailyRewardToShowIndex));
  return c;
}

double secondsSinceLastClaim(const engine::SettingsStore& store, engine::WallTime now) {
  const auto then = engine::parseStoredDate(store.getString(keys::LastSavedTime));
  if (!then) return 0.0;
  return std::max(0.0, std::chrono::duration<double>(now - *then).count());
}

std::string countdownText(double remainingSeconds) {
  // 3599.2 seconds round up to 3600 and show 01:00:00; 90000 seconds are 25 hours and also show
  // 01:00:00.
  const auto total = static_cast<long long>(std::ceil(std::max(0.0, remainingSeconds)));
  return fmt::format("{:02}:{:02}:{:02}", total / 3600 % 24, total / 60 % 60, total % 60);
}

void recordClaim(engine::SettingsStore& store, engine::WallTime now, int dayCount) {
  store.setString(keys::LastSavedTime, engine::formatStoredDate(now));
  int next = store.getInt(keys::NextDailyRewardToShowIndex) + 1;
  // With 7 days, a claim at index 6 gives 7, which wraps to 0.
  if (next >= dayCount) next = 0;
  store.setInt(keys::NextDailyRewardToShowIndex, next);
}

}  // namespace shop
