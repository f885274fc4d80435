/*
 * Runs the daily reward dialogue: it builds the day cells, shows a claim button or a countdown,
 * and pays the day that is due. The settings store holds two zero-based indexes, the next day to
 * give and the day claimable now, where -1 means none. RefreshClaim brings the dialogue in line
 * with them. While waiting, lateUpdate adds up time and UpdateTime checks it; once the wait is
 * over, the next index is copied into the claimable one and RefreshClaim runs again. Claiming or
 * closing destroys the dialogue.
 */
#include "shop/DailyRewardDialogueHandler.h"

#include "core/StoreKeys.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/store/SettingsService.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "shop/DailyRewardRules.h"
#include "shop/DailyRewardUI.h"

namespace shop {

namespace keys = core::StoreKeys;

void DailyRewardDialogueHandler::reflect(engine::Reflector<DailyRewardDialogueHandler>& r) {
  r.field("Rewards", &DailyRewardDialogueHandler::Rewards)
      .field("CurrentDailyRewardToShowIndex", &DailyRewardDialogueHandler::CurrentDailyRewardToShowIndex)
      .field("SecondsSinceLastLaunch", &DailyRewardDialogueHandler::SecondsSinceLastLaunch)
      .field("SecondsElapsed", &DailyRewardDialogueHandler::SecondsElapsed)
      .field("HoursToCheckBeforeNextReward", &DailyRewardDialogueHandler::HoursToCheckBeforeNextReward)
      .field("TimeDisplay", &DailyRewardDialogueHandler::TimeDisplay)
      .field("Claim", &DailyRewardDialogueHandler::Claim)
      .field("NoClaim", &DailyRewardDialogueHandler::NoClaim)
      .field("ClaimObjectGlow", &DailyRewardDialogueHandler::ClaimObjectGlow)
      .field("RewardCellTemplate", &DailyRewardDialogueHandler::RewardCellTemplate)
      .field("RewardCellsParent", &DailyRewardDialogueHandler::RewardCellsParent)
      .field("Card", &DailyRewardDialogueHandler::Card)
      .operation("RefreshClaim", &DailyRewardDialogueHandler::RefreshClaim)
      .operation("ClaimDailyReward", &DailyRewardDialogueHandler::ClaimDailyReward)
      .operation("CloseButtonPressed", &DailyRewardDialogueHandler::CloseButtonPressed);
}

// The order matters: cells take names and amounts from Products, so those are loaded first, and
// RefreshClaim marks cells through each day's UI, so it runs after they are built.
void DailyRewardDialogueHandler::start() {
  HoursToCheckBeforeNextReward = core::TOLVGameplaySettings::getHoursToCheckBeforeNextReward();
  Products = core::TOLVGameplaySettings::getProducts(engine::SettingsService::of(engine()));
  if (RewardCellsParent && RewardCellTemplate) {
    for (std::size_t i = 0; i < Rewards.size(); ++i) {
      DailyReward& day = Rewards[i];
      const bool product = day.Reward == RewardType::Product;
      const bool known = day.ProductIdToGive >= 0 && day.ProductIdToGive < static_cast<int>(Products.size());
      if (product && !known)
        engine::Log::error("Daily reward: day {} names product {}, which the list does not have", i + 1,
                           day.ProductIdToGive);
      // Null for coins, for diamonds and for an unknown product; the unknown one still gets its
      // cell, so the row keeps one place per day.
      const core::ProductInfo* info =
          product && known ? &Products[static_cast<std::size_t>(day.ProductIdToGive)] : nullptr;
      day.Init(world(), info, static_cast<int>(i), *RewardCellsParent, *RewardCellTemplate);
    }
  }
  RefreshClaim();
  if (Card) {
    // The card grows into place, so the eye finds the dialogue as it opens.
    Card->transform().setLocalScale({0.8f, 0.8f, 1.0f});
    engine::Tweener::install(engine()).scaleTo(*Card, {1.0f, 1.0f, 1.0f},
                                               {.duration = 0.35f, .ease = engine::EaseType::EaseOutBack});
  }
}

void DailyRewardDialogueHandler::RefreshClaim() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  const int next = store.getInt(keys::NextDailyRewardToShowIndex);
  CurrentDailyRewardToShowIndex = store.getInt(keys::DailyRewardToShowNow);
  if (CurrentDailyRewardToShowIndex != -1)
    engine::Log::info("Show Daily Reward On Day{}", CurrentDailyRewardToShowIndex);
  // Switched off first, then handed to the claimable day's cell below; with no claimable day it
  // stays off.
  if (ClaimObjectGlow) ClaimObjectGlow->setActive(false);
  int last = -1;
  for (std::size_t i = 0; i < Rewards.size(); ++i) {
    DailyRewardUI* ui = Rewards[i].UI.get();
    const int day = static_cast<int>(i);
    // Days below the next index count as claimed: with next at 2, days 0 and 1 are marked and last
    // ends at 1. With next at 0, last stays -1.
    if (day < next) {
      if (ui != nullptr && ui->Claimed) ui->Claimed->setActive(true);
      last = day;
    }
    if (day == CurrentDailyRewardToShowIndex && ui != nullptr) ui->MarkAsClaim(ClaimObjectGlow.get());
  }
  engine::Log::info("All Rewards Before Day Are Claimed{}", next);
  const bool waiting = CurrentDailyRewardToShowIndex == -1;
  if (waiting) {
    // Starting from the wall clock rather than from zero lets time spent outside this dialogue
    // count towards the wait.
    SecondsSinceLastLaunch = SecondsElapsed =
        static_cast<float>(secondsSinceLastClaim(store, engine::WallClock::of(engine()).now()));
    countedFrom_ = time().frameCount;
    UpdateTime();
  }
  if (NoClaim) NoClaim->setActive(waiting);
  if (Claim) Claim->setActive(!waiting);
  scrollToFirstUnclaimed(last);
}

// Shifts the row so that the day after `last` comes to the middle of the parent; -1 means that no
// day is claimed yet. It needs the rectangles of the row, the cell template and the row's parent,
// and leaves the row alone if one is missing.
void DailyRewardDialogueHandler::scrollToFirstUnclaimed(int last) {
  if (!RewardCellsParent || !RewardCellTemplate) return;
  auto* row = RewardCellsParent->getComponent<engine::RectTransform>();
  auto* cell = RewardCellTemplate->getComponent<engine::RectTransform>();
  engine::Transform* rowParent = RewardCellsParent->transform().parent();
  auto* outer = rowParent != nullptr ? rowParent->object().getComponent<engine::RectTransform>() : nullptr;
  if (row == nullptr || cell == nullptr || outer == nullptr) return;
  const auto* layout = RewardCellsParent->getComponent<engine::HorizontalLayoutGroup>();
  const float s = layout != nullptr ? layout->spacing : 0.0f;
  const float w = cell->sizeDelta.x;
  // Before the first layout pass the parent's rectangle is not known yet; its size is.
  const float pw = outer->rect().width > 0.0f ? outer->rect().width : outer->sizeDelta.x;
  // A row that fits its parent shows every day already; scrolling would only push it aside.
  if (static_cast<float>(Rewards.size()) * (s + w) - s <= pw) return;
  // One step is a cell plus its spacing. With 7 cells of 200, spacing 20 and a parent 800 wide,
  // the row is 1520 long and scrolls; for last = 2, x is -110 - 660 + 400 = -370.
  row->anchoredPosition.x = (s + w) * -0.5f - static_cast<float>(last + 1) * (s + w) + pw * 0.5f;
}

void DailyRewardDialogueHandler::lateUpdate() {
  if (CurrentDailyRewardToShowIndex == -1) {
    // The wall clock read this frame already holds the frame's time.
    if (countedFrom_ != time().frameCount) SecondsElapsed += time().deltaTime;
    UpdateTime();
  }
}

void DailyRewardDialogueHandler::UpdateTime() {
  // For a wait of 24 hours with 3600 seconds elapsed, 86400 - 3600 leaves 82800 seconds.
  const double remaining =
      static_cast<double>(HoursToCheckBeforeNextReward) * 3600.0 - static_cast<double>(SecondsElapsed);
  if (remaining <= 0.0) {
    engine::SettingsStore& store = engine::SettingsService::of(engine());
    // The day must be in the store before RefreshClaim reads it back; if that still found -1, it
    // would treat the dialogue as waiting and call UpdateTime again.
    store.setInt(keys::DailyRewardToShowNow, store.getInt(keys::NextDailyRewardToShowIndex));
    RefreshClaim();
    return;
  }
  if (TimeDisplay) TimeDisplay->text = countdownText(remaining);
}

void DailyRewardDialogueHandler::ClaimDailyReward() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  const int day = CurrentDailyRewardToShowIndex;
  // Also catches -1, the waiting state. The dialogue then stays open, with the store and the time
  // scale untouched.
  if (day < 0 || day >= static_cast<int>(Rewards.size())) {
    engine::Log::error("Daily reward: day {} is not one of the {} days; nothing claimed", day + 1,
                       Rewards.size());
    return;
  }
  // The claim is recorded before the reward is paid, so a day whose product id is unknown is used
  // up although it gives nothing.
  recordClaim(store, engine::WallClock::of(engine()).now(), static_cast<int>(Rewards.size()));
  Rewards[static_cast<std::size_t>(day)].GiveReward(store, Products);
  // Time returns to normal speed whatever the scale was before, as no earlier value is kept.
  time().timeScale = 1.0f;
  world().destroy(object());
}

// Closing writes nothing to the store, so a claimable day is still claimable when the dialogue
// next opens.
void DailyRewardDialogueHandler::CloseButtonPressed() {
  time().timeScale = 1.0f;
  world().destroy(object());
}

}  // namespace shop
