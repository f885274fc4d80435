/*
 * Turns the dialogue settings and stored counters into three flags, updating the store as it
 * decides, so a second call would use up another skip and find the one-time notices already spent.
 */
#include "ads/NoticeDecisions.h"

#include <fmt/format.h>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace ads {

NoticeDecisions decideNotices(const DialogueSettings& dialogues, float bundleVersion,
                              engine::SettingsStore& store) {
  NoticeDecisions will;

  int skip = store.getInt(core::StoreKeys::UpdateDialogueSkip);
  bool update = dialogues.ShouldShowUpdateDialogue;
  if (update && dialogues.UpdateDialogueSkipCount != 0) {
    // With a skip count of 2, two runs store 1 and 2 and stay silent; the third stores 0 and may
    // show.
    if (skip < dialogues.UpdateDialogueSkipCount) {
      skip += 1;
      update = false;
    } else {
      skip = 0;
    }
    store.setInt(core::StoreKeys::UpdateDialogueSkip, skip);
  }
  // Checked after the skip count, so skips advance even when no newer version is live.
  if (update && dialogues.UpdateDialogueVersion <= bundleVersion) update = false;
  will.WillShowUpdateDialogueOnMainMenu = update;
  engine::Log::info("Final Show Update Dialogue Values{}", update);
  engine::Log::info("Current Version{}Latest Live Version{} SavedSkipCount{}", bundleVersion,
                    dialogues.UpdateDialogueVersion, skip);

  if (dialogues.ShouldShowPrivacyDialogue) {
    engine::Log::info("Show Privacy Policy");
    if (store.getInt(core::StoreKeys::PrivacyPolicy) == 0) {
      will.WillShowPrivacyDialogue = true;
      // Marked when decided, not when the dialogue appears.
      store.setInt(core::StoreKeys::PrivacyPolicy, 1);
    }
  }

  if (dialogues.ShouldShowInformationDialogue) {
    const std::string key =
        core::StoreKeys::informationVersion(fmt::format("{}", dialogues.InformationDialogueVersion));
    if (store.getInt(key) == 0) {
      will.WillShowInformationDialogue = true;
      store.setInt(key, 1);
    }
  } else {
    engine::Log::info("Dont Show");
  }
  return will;
}

}  // namespace ads
