#pragma once
// The daily reward dialogue: one cell per day, the claimed days marked, the day due marked
// "Today" with the claim button, or, when none is due, a countdown to the next one that shows
// the claim button once it runs out. Claiming pays at once and closes the dialogue.

#include <vector>

#include "core/ProductInfo.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "shop/DailyReward.h"

namespace shop {

class DailyRewardDialogueHandler : public engine::Component {
 public:
  std::vector<core::ProductInfo> Products;
  std::vector<DailyReward> Rewards;  // the days, in order
  int CurrentDailyRewardToShowIndex = -100;
  float SecondsSinceLastLaunch = 0.0f;  // seconds since the last claim
  float SecondsElapsed = 0.0f;
  float HoursToCheckBeforeNextReward = 24.0f;
  engine::Ref<engine::Text> TimeDisplay;
  engine::ObjectRef Claim, NoClaim, ClaimObjectGlow, RewardCellTemplate, RewardCellsParent;
  engine::ObjectRef Card;  // the dialogue's card, which pops in when it opens (optional)

  void start() override;
  void lateUpdate() override;  // the countdown, after the frame's updates

  void RefreshClaim();
  void UpdateTime();
  void ClaimDailyReward();
  void CloseButtonPressed();

  static void reflect(engine::Reflector<DailyRewardDialogueHandler>& r);

 private:
  void scrollToFirstUnclaimed(int lastClaimed);
  long long countedFrom_ = -1;  // the frame whose time SecondsElapsed already holds
};

}  // namespace shop
