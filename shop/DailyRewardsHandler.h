#pragma once
// The daily check, once per launch when the main menu starts: with daily rewards switched on,
// it decides whether a reward is due (DailyRewardRules) and opens the dialogue when one is,
// or always when the always-show switch is on. With daily rewards off it removes itself.
//
// `DailyRewardCheck` records that this launch's check ran, so coming back to the main menu
// does not check again.

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"

namespace shop {

class DailyRewardsHandler : public engine::Component {
 public:
  static inline bool DailyRewardCheck = false;
  static inline const engine::ClassWideState classWide{
      "DailyRewardsHandler", {engine::ClassWideState::field("DailyRewardCheck", DailyRewardCheck)}};

  engine::ObjectRef DailyRewardDialogueTemplate;  // an inactive dialogue in the scene
  engine::ObjectRef DailyRewardDialogueInstance;
  int NextDailyRewardToShowIndex = -1;
  float HoursToCheckBeforeNextReward = 24.0f;

  void start() override;
  void ShowDailyRewardScreen();

  static void reflect(engine::Reflector<DailyRewardsHandler>& r);
};

}  // namespace shop
