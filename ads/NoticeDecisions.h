#pragma once
// Which notice dialogues this run shows, decided once when the ad layer starts: the update
// notice while a newer version is live (every few runs, by its skip count), the privacy notice
// once per installation, the information notice once per information version.

#include "ads/AdvertisementHandler.h"

namespace engine {
class SettingsStore;
}

namespace ads {

struct NoticeDecisions {
  bool WillShowUpdateDialogueOnMainMenu = false;
  bool WillShowPrivacyDialogue = false;
  bool WillShowInformationDialogue = false;
};

NoticeDecisions decideNotices(const DialogueSettings& dialogues, float bundleVersion,
                              engine::SettingsStore& store);

}  // namespace ads
