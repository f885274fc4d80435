/*
 * Runs the daily check when the component starts and opens a copy of the dialogue if the check
 * asks for it. The result passes through the settings store, where the check leaves the indices,
 * while a class-wide flag keeps a second start from checking again. The dialogue can also be
 * opened through its own operation, without a check.
 */
#include "shop/DailyRewardsHandler.h"

#include "core/StoreKeys.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/store/SettingsService.h"
#include "shop/DailyRewardRules.h"

namespace shop {

void DailyRewardsHandler::reflect(engine::Reflector<DailyRewardsHandler>& r) {
  r.field("DailyRewardDialogueTemplate", &DailyRewardsHandler::DailyRewardDialogueTemplate)
      .field("NextDailyRewardToShowIndex", &DailyRewardsHandler::NextDailyRewardToShowIndex)
      .field("HoursToCheckBeforeNextReward", &DailyRewardsHandler::HoursToCheckBeforeNextReward)
      .operation("ShowDailyRewardScreen", &DailyRewardsHandler::ShowDailyRewardScreen);
}

void DailyRewardsHandler::start() {
  // Tested before the flag, so with rewards off the object goes on later starts too. The return is
  // needed because destroying the object does not end this call.
  if (!core::TOLVGameplaySettings::getDailyRewardsAllowed()) {
    world().destroy(object());
    return;
  }
  if (DailyRewardCheck) return;
  HoursToCheckBeforeNextReward = core::TOLVGameplaySettings::getHoursToCheckBeforeNextReward();
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  const DailyCheck check =
      checkDailyReward(store, engine::WallClock::of(engine()).now(), HoursToCheckBeforeNextReward,
                       core::TOLVGameplaySettings::getAlwaysShowDailyRewardOnStart());
  if (check.show) {
    engine::Log::info("Showing Daily Reward");
    ShowDailyRewardScreen();
  }
  // Set even when nothing was due or no dialogue could be made, so a failure is not tried again by
  // the next start.
  DailyRewardCheck = true;
  // Read after the check, which may have just set it to 0.
  NextDailyRewardToShowIndex = store.getInt(core::StoreKeys::NextDailyRewardToShowIndex);
}

void DailyRewardsHandler::ShowDailyRewardScreen() {
  if (!DailyRewardDialogueTemplate) {
    engine::Log::error("DailyRewardsHandler: no dialogue template; the daily reward is not shown");
    return;
  }
  engine::Object& source = *DailyRewardDialogueTemplate;
  // The copy goes beside the template, which stays as it was for the next call.
  engine::Object* dialogue = world().instantiate(source, source.transform().parent());
  if (dialogue == nullptr) return;
  dialogue->setActive(true);
  DailyRewardDialogueInstance = dialogue;
}

}  // namespace shop
