#pragma once
// The advertisement settings in force for this run, where they come from, and how the server's
// copy replaces them.
//
// At creation the local copy in persistent storage is applied; when it is missing or cannot be
// used, the packed fallback is applied and saved as the local copy, and when that is missing too
// the built-in document is saved for the next run (this run then has no moments configured).
// During start-up `LoadAdvertisementSettingsOnline` fetches the server's document and
// `GetBrandDetailOnline` the brand document. Every document is read and checked whole first and
// then applied at once: one that fails the check is logged with the reason, leaves the settings
// in force exactly as they were, is not saved, and start-up goes on.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdSettingsDocument.h"
#include "ads/TOLVSettings.h"
#include "engine/core/Sequence.h"
#include "engine/net/WebRequest.h"

namespace engine {
class WebClient;
}

namespace ads {

// The notice dialogues' values the settings document may set, and whether each is to be shown.
struct DialogueSettings {
  bool ShouldShowUpdateDialogue = false;
  bool ShouldShowPrivacyDialogue = false;
  bool ShouldShowInformationDialogue = false;
  float UpdateDialogueVersion = 0.0f;
  std::string UpdateDialogueText;
  int UpdateDialogueSkipCount = 0;
  std::string PrivacyDialogueText;
  std::string PrivacyDialogueURL;
  std::string InformationDialogueText;
  std::string InformationDialogueHeading;
  float InformationDialogueVersion = 0.0f;
};

class AdvertisementHandler {
 public:
  // `persistentFolder` holds the local copy; `packedFolder` is the application's data folder
  // (the packed fallback lies in its TOLVAds/ManualXML/). `packed` is updated by the documents.
  AdvertisementHandler(std::filesystem::path persistentFolder, std::filesystem::path packedFolder,
                       TOLVSettings& packed);

  std::string PersistanceStoragePath;
  std::vector<AdvertisementEvent> AdEvents;
  std::vector<AdvertisementType> FailureStack = defaultFailureStack();
  std::string ApplicationBrandNameSTR;
  std::vector<IconAd> Icons;
  float DelayPerIconAd = 0.0f;
  DialogueSettings dialogues;
  // Limits of the settings and brand downloads.
  engine::WebRequestOptions requestLimits = documentLimits();
  static engine::WebRequestOptions documentLimits();

  // The file name part built from the package identifier: only letters, digits, dots, dashes
  // and underscores; anything else gives "AdSettings" (logged), so no value reaches outside the
  // storage folder.
  std::string safePackageName() const;
  std::filesystem::path GetAdSettingsPersistanceSotorageLocalFilePath() const;
  std::filesystem::path GetAdSettingsAssetsFilePath() const;

  // Checks `text` whole; when it passes, applies it and saves it as the local copy. False
  // (logged, nothing changed, nothing saved) when it fails the check.
  bool ReadFileFromXMLData(std::string_view text);
  // Replaces the local copy through a temporary file, so a crash mid-write leaves the old one.
  // The validators kept for the copy are dropped: they described the text it replaced.
  bool ReplaceLocalXMLFileWithFileData(std::string_view text);
  // Beside the local copy: the address it was fetched from and that answer's ETag and
  // Last-Modified, sent on the next run's request so an unchanged document answers 304.
  std::filesystem::path validatorsFilePath() const;
  void LoadAdsSettingsFromXMLDocument(const AdSettings& settings);

  // Checks a brand document and applies the entry for `brandName` to `selected` and the packed
  // brand. False (logged, nothing changed) for a document that fails the check.
  bool LoadBrandSettingsFromXMLDocument(std::string_view text, std::string_view brandName,
                                        ApplicationBrand& selected);

  // Waiting sequences of start-up. Both call `then` when they end, whatever the server did. A
  // null client or an empty server address means offline.
  engine::Sequence LoadAdvertisementSettingsOnline(engine::WebClient* web, std::function<void()> then);
  engine::Sequence GetBrandDetailOnline(engine::WebClient* web, std::string brandName,
                                        ApplicationBrand& selected, std::function<void()> then);

  const AdvertisementEvent* GetAdvertisementEventWithType(AdvertisementEventType type) const;
  bool TestExistanceIconAdAtAdEvent(AdvertisementEventType type) const;

  TOLVSettings& packed() { return packed_; }

 private:
  void loadLocalSettings();
  // The settings in `text`, read from `path` (named in the error when they cannot be used).
  static std::optional<AdSettings> settingsFrom(const std::string& text, const std::filesystem::path& path);
  void saveValidators(const std::string& url, const engine::WebValidators& validators) const;
  void seedValidators(engine::WebClient& web, const std::string& url) const;

  std::filesystem::path packedFolder_;
  TOLVSettings& packed_;
};

}  // namespace ads
