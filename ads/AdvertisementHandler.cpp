/*
 * Turns settings documents into the values the ad layer runs on. Whether the text comes from local
 * storage, the packed folder or the server, it is first parsed into an AdSettings value and then
 * applied by LoadAdsSettingsFromXMLDocument, which writes the public fields and the shared
 * TOLVSettings. The text itself is saved unaltered as the local copy, with the server's validators
 * in a second file beside it. The constructor does the local part at once; the two online
 * sequences run later and lay their results over it. The package identifier in TOLVSettings picks
 * both the file names and the first address asked.
 */
#include "ads/AdvertisementHandler.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/net/WebClient.h"

namespace ads {

namespace {

constexpr const char* kFallbackName = "AdSettings";

// Separators fail the character test, and names made only of dots are refused because "." and ".."
// mean folders. The limit of 200 leaves room for the suffixes added later. The cast matters
// because isalnum is undefined for negative char values.
bool safeName(std::string_view name) {
  if (name.empty() || name.size() > 200) return false;
  if (std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; })) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
  });
}

// A missing or unopenable file gives nullopt, but an empty file gives an empty string, which is
// left to the parser to judge. The error_code overload keeps a file system error from throwing.
std::optional<std::string> readText(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// The limits hold per request. The settings sequence may ask two addresses in turn, so start-up
// can wait about 20 seconds before its callback runs.
engine::WebRequestOptions AdvertisementHandler::documentLimits() {
  engine::WebRequestOptions options;
  options.connectTimeoutMs = 5000;
  options.totalTimeoutMs = 10000;
  options.maxBytes = 512 * 1024;  // a settings document is a few kilobytes
  return options;
}

// The caller's TOLVSettings is held by reference and must outlive this object. Files are read, and
// possibly written, before the constructor returns, so the loading call comes last, when every
// member is set.
AdvertisementHandler::AdvertisementHandler(std::filesystem::path persistentFolder,
                                           std::filesystem::path packedFolder, TOLVSettings& packed)
    : PersistanceStoragePath(persistentFolder.string()),
      packedFolder_(std::move(packedFolder)),
      packed_(packed) {
  engine::Log::info("Advertisement Handler Constructor");
  loadLocalSettings();
}

std::string AdvertisementHandler::safePackageName() const {
  if (safeName(packed_.ANDROID_PACKAGE)) return packed_.ANDROID_PACKAGE;
  engine::Log::error("The package identifier \"{}\" is not a safe file name; using \"{}\"",
                     packed_.ANDROID_PACKAGE, kFallbackName);
  return kFallbackName;
}

// An identifier of "com.example.ride" gives "com.example.ride.xml" in the storage folder;
// "com/example" fails the name test and gives "AdSettings.xml".
std::filesystem::path AdvertisementHandler::GetAdSettingsPersistanceSotorageLocalFilePath() const {
  return std::filesystem::path(PersistanceStoragePath) / (safePackageName() + ".xml");
}

std::filesystem::path AdvertisementHandler::GetAdSettingsAssetsFilePath() const {
  return packedFolder_ / "TOLVAds" / "ManualXML" / (safePackageName() + ".xml");
}

// Logs the reason and returns nullopt, so an unusable document sends the caller on to its next
// source just as a missing one does.
std::optional<AdSettings> AdvertisementHandler::settingsFrom(const std::string& text,
                                                             const std::filesystem::path& path) {
  std::string error;
  std::optional<AdSettings> settings = readAdSettings(text, error);
  if (!settings) engine::Log::error("Ad settings at {} cannot be used: {}", path.string(), error);
  return settings;
}

// Each source is tried only while settings is still empty: local copy, packed file, then defaults.
// A local copy that exists but does not parse is therefore replaced by the packed text.
void AdvertisementHandler::loadLocalSettings() {
  const std::filesystem::path local = GetAdSettingsPersistanceSotorageLocalFilePath();
  engine::Log::info("Trying to Read Persistance Storage {}", local.string());
  std::optional<AdSettings> settings;
  // Without a storage folder the path would be relative and could pick up a file from the working
  // directory, so reading is skipped.
  if (!PersistanceStoragePath.empty())
    if (const auto text = readText(local)) settings = settingsFrom(*text, local);
  if (settings) {
    engine::Log::info("Read File Done");
  } else {
    // The first run has no local copy yet: normal, so not an error.
    engine::Log::info("No File Found At Persistance Storage... Trying To Save Assets File To Storage");
    const std::filesystem::path packedPath = GetAdSettingsAssetsFilePath();
    engine::Log::info("Trying to Read {}", packedPath.string());
    const std::optional<std::string> packedText = readText(packedPath);
    if (packedText) settings = settingsFrom(*packedText, packedPath);
    if (settings) {
      // packedText is set here, since settings could only have come from it. The result of saving
      // is ignored: a failed write does not keep the settings from being applied.
      ReplaceLocalXMLFileWithFileData(*packedText);
      engine::Log::info("Read File Done");
    } else {
      engine::Log::error("No File Found At Assets As Well... Trying To Save Hard Coded XML To Storage");
      ReplaceLocalXMLFileWithFileData(builtInAdSettingsDocument());
      settings = AdSettings{};  // this run stays without moments; the next one reads the copy
      settings->FailureStack = defaultFailureStack();
    }
  }
  engine::Log::info("Offline File With Data is :( Still Working");
  // Every branch above has filled settings by now, so the dereference holds.
  LoadAdsSettingsFromXMLDocument(*settings);
  engine::Log::info("Loading Of All Files Done");
}

bool AdvertisementHandler::ReadFileFromXMLData(std::string_view text) {
  std::string error;
  const std::optional<AdSettings> settings = readAdSettings(text, error);
  if (!settings) {
    engine::Log::error("The server's ad settings cannot be used, the settings in force stay: {}", error);
    return false;
  }
  LoadAdsSettingsFromXMLDocument(*settings);
  ReplaceLocalXMLFileWithFileData(text);
  return true;
}

bool AdvertisementHandler::ReplaceLocalXMLFileWithFileData(std::string_view text) {
  if (PersistanceStoragePath.empty()) {
    engine::Log::info("No storage folder: the ad settings are kept for this run only");
    return false;
  }
  engine::Log::info("File write Start");
  // The temporary file sits in the target's own folder, which keeps the rename within one file
  // system, where it can swap the file in one step.
  const std::filesystem::path target = GetAdSettingsPersistanceSotorageLocalFilePath();
  std::filesystem::path temporary = target;
  temporary += ".part";
  std::error_code ec;
  // The error is not checked here; a folder that could not be created shows up as a failed write
  // below.
  std::filesystem::create_directories(target.parent_path(), ec);
  // Goes before the new text is in place. An interruption after this point costs one full
  // download, whereas old validators beside new text could make the server answer "unchanged" for
  // a document that is not the one stored.
  std::filesystem::remove(validatorsFilePath(), ec);
  {
    // The block closes the stream before the rename, as some platforms refuse to rename an open
    // file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Pushes buffered bytes out now, so that a full disk shows in the stream state tested next.
    out.flush();
    if (!out) {
      engine::Log::error("Cannot write the ad settings copy {}", temporary.string());
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    engine::Log::error("Cannot replace the ad settings copy {}: {}", target.string(), ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  engine::Log::info("File written.");
  return true;
}

// Appends to the whole file name, as in "com.example.ride.xml.validators".
std::filesystem::path AdvertisementHandler::validatorsFilePath() const {
  std::filesystem::path path = GetAdSettingsPersistanceSotorageLocalFilePath();
  path += ".validators";
  return path;
}

void AdvertisementHandler::saveValidators(const std::string& url,
                                          const engine::WebValidators& validators) const {
  if (PersistanceStoragePath.empty() || validators.empty()) return;
  // Header values never hold line breaks, so one line each reads back unambiguously.
  std::ofstream out(validatorsFilePath(), std::ios::binary | std::ios::trunc);
  // The address comes first because it is the key seedValidators compares. A missing ETag or date
  // leaves an empty line, so the three lines keep their places.
  out << url << '\n' << validators.etag << '\n' << validators.lastModified << '\n';
}

// Makes the next request for url conditional, but only when a local copy exists, since a 304
// carries no body and the copy is what would stay in use. The address must match as well:
// validators saved for the Default_ document say nothing about the package's own. When the file is
// missing or short, a getline fails and the request stays unconditional.
void AdvertisementHandler::seedValidators(engine::WebClient& web, const std::string& url) const {
  std::error_code ec;
  if (PersistanceStoragePath.empty() ||
      !std::filesystem::is_regular_file(GetAdSettingsPersistanceSotorageLocalFilePath(), ec))
    return;
  std::ifstream in(validatorsFilePath(), std::ios::binary);
  std::string savedUrl;
  engine::WebValidators saved;
  if (std::getline(in, savedUrl) && std::getline(in, saved.etag) && std::getline(in, saved.lastModified) &&
      savedUrl == url)
    web.setValidators(url, saved);
}

// The brand name, moments and failure stack are replaced on each call, even by empty values.
// Icons, delays, identifiers and dialogues change only where the document gives them, so what the
// local copy set stays in force where the server's document is silent. The ShouldShow flags are
// only raised here, not lowered.
void AdvertisementHandler::LoadAdsSettingsFromXMLDocument(const AdSettings& settings) {
  ApplicationBrandNameSTR = settings.ApplicationBrandName;
  if (settings.hasIcons) {
    engine::Log::info("Using Ads From XML");
    if (settings.DelayPerAd) {
      DelayPerIconAd = *settings.DelayPerAd;
      engine::Log::info("Delay {}", DelayPerIconAd);
    }
    if (settings.Icons) {
      Icons = *settings.Icons;
      for (const IconAd& icon : Icons) {
        engine::Log::info("Icon {}", icon.IconURL);
        engine::Log::info("URL {}", icon.PlayStoreURL);
      }
    }
  }
  AdEvents = settings.AdEvents;
  for (const AdvertisementEvent& event : AdEvents)
    engine::Log::info("I Am Event Of Name {} Skip Count {}", event.RawName, event.SkipCount);
  if (settings.failureStackGiven) engine::Log::info("Reading Failure Stack From Online File");
  FailureStack = settings.FailureStack;

  engine::Log::info("Trying To Read Ad Ids");
  if (!settings.hasIdentifiers) engine::Log::info("Using Hard Coded Ads 0");
  // identifier gives a pointer into packed_, or null for a field it does not know; such entries
  // are skipped.
  for (const auto& [field, value] : settings.identifiers)
    if (std::string* target = packed_.identifier(field)) *target = value;
  if (settings.AdShowDelay) packed_.AD_SHOW_DELAY = *settings.AdShowDelay;

  if (settings.updateDialogue) {
    engine::Log::info("Using UpdateDialogue From XML");
    dialogues.UpdateDialogueSkipCount = settings.updateDialogue->SkipCount;
    dialogues.UpdateDialogueText = settings.updateDialogue->Text;
    // Text and skip count alone do not turn the update notice on; it also needs a live version to
    // compare with.
    if (settings.updateDialogue->LiveVersion) {
      dialogues.UpdateDialogueVersion = *settings.updateDialogue->LiveVersion;
      dialogues.ShouldShowUpdateDialogue = true;
    }
  }
  if (settings.informationDialogue) {
    engine::Log::info("Using Information Dialogue From XML");
    dialogues.InformationDialogueText = settings.informationDialogue->Text;
    dialogues.InformationDialogueHeading = settings.informationDialogue->Heading;
    dialogues.InformationDialogueVersion = settings.informationDialogue->InformationVersion;
    dialogues.ShouldShowInformationDialogue = true;
  }
  if (settings.privacyDialogue) {
    engine::Log::info("Using Privacy Dialogue From XML");
    dialogues.PrivacyDialogueText = settings.privacyDialogue->Text;
    dialogues.PrivacyDialogueURL = settings.privacyDialogue->PrivacyURL;
    dialogues.ShouldShowPrivacyDialogue = true;
  }
  engine::Log::info("Failure Stack Will Be");
  for (AdvertisementType type : FailureStack) engine::Log::info("{}", networkName(type));
}

// The result tells whether the document passed the check, not whether the brand was found: an
// unlisted brand also returns true and leaves selected as it was.
bool AdvertisementHandler::LoadBrandSettingsFromXMLDocument(std::string_view text, std::string_view brandName,
                                                            ApplicationBrand& selected) {
  std::string error;
  const std::optional<BrandDocument> doc = readBrandDocument(text, brandName, error);
  if (!doc) {
    engine::Log::error("The server's brand document cannot be used, the brand in force stays: {}", error);
    return false;
  }
  if (doc->brand) {
    engine::Log::info("Found Brand");
    selected = *doc->brand;
    // The same entry goes to the caller's brand and to packed_, which keeps the two in step.
    packed_.SetApplicationBrand(selected);
    engine::Log::info("Brand Settings From Server | {} | {} | {} | {} | {} | {} | {}", selected.BrandName,
                      selected.MoreAppURL_Android, selected.MoreAppsURL_iOS, selected.FB_URL,
                      selected.Twitter_URL, selected.GPlus_URL, selected.AppLovinAppID);
  } else if (doc->hasBrands) {
    engine::Log::warning("The brand document has no brand \"{}\"; the packed brand stays", brandName);
  }
  return true;
}

// Asks for the package's own document first and the brand's default second. The sequence uses this
// object and web after each wait, so both must live until it ends.
engine::Sequence AdvertisementHandler::LoadAdvertisementSettingsOnline(engine::WebClient* web,
                                                                       std::function<void()> then) {
  // The copy belongs to the sequence, so both addresses are built from the same server even if
  // packed_ changes during a wait.
  const std::string server = packed_.SETTINGS_SERVER;
  if (web == nullptr || server.empty()) {
    engine::Log::info("No settings server configured; the local ad settings stay");
  } else {
    engine::Log::info("Requesting For Online File");
    const std::string first = server + "/advertisement_settings/" + safePackageName() + ".xml";
    seedValidators(*web, first);
    auto download = web->get(first, requestLimits);
    co_await engine::waitForDownload(download);
    // NotModified counts as an answer, because seeded validators make it the normal reply for an
    // unchanged document. Treating it as a failure would fetch the brand's default over the
    // package's own settings.
    if (download->response.status != engine::WebStatus::Ok &&
        download->response.status != engine::WebStatus::NotModified) {
      const std::string second =
          server + "/advertisement_settings/Default_" + packed_.Brand.BrandName + ".xml";
      engine::Log::info("No Ads File With Package Name Found  Trying To Read Default XML File With Path {}",
                        second);
      seedValidators(*web, second);
      download = web->get(second, requestLimits);
      co_await engine::waitForDownload(download);
    }
    // Bound only now because download may have been replaced by the second request.
    const engine::WebResponse& response = download->response;
    if (response.status == engine::WebStatus::Ok) {
      engine::Log::info("Tring To Read From{}", download->url);
      // Validators are written after the document is applied, since saving the copy deletes the
      // validators file. A rejected document stores none, so it is not taken for the local copy
      // next time.
      if (ReadFileFromXMLData(response.body)) saveValidators(download->url, response.validators);
    } else if (response.status == engine::WebStatus::NotModified) {
      engine::Log::info("The server's ad settings are unchanged; the local copy stays");
    } else {
      engine::Log::error("Error Retrieving Server Ads File");
    }
  }
  if (then) then();
}

// brandName is taken by value so that it survives the wait; selected is a reference and must
// outlive the sequence.
engine::Sequence AdvertisementHandler::GetBrandDetailOnline(engine::WebClient* web, std::string brandName,
                                                            ApplicationBrand& selected,
                                                            std::function<void()> then) {
  const std::string server = packed_.SETTINGS_SERVER;
  if (web != nullptr && !server.empty()) {
    // Unconditional: the brand is not kept across runs, so a 304 would leave nothing to use.
    engine::WebRequestOptions options = requestLimits;
    options.conditional = false;
    auto download = web->get(server + "/advertisement_settings/ApplicationBrands.xml", options);
    co_await engine::waitForDownload(download);
    if (download->response.status == engine::WebStatus::Ok)
      LoadBrandSettingsFromXMLDocument(download->response.body, brandName, selected);
    else
      engine::Log::warning("Error Reading Brand File Online");
  }
  if (then) then();
}

// The first entry wins if a moment is listed twice, and an unconfigured moment gives null. The
// pointer leads into AdEvents, so it must not be kept across the next applied document.
const AdvertisementEvent* AdvertisementHandler::GetAdvertisementEventWithType(
    AdvertisementEventType type) const {
  for (const AdvertisementEvent& event : AdEvents)
    if (event.DefinedName == type) return &event;
  return nullptr;
}

bool AdvertisementHandler::TestExistanceIconAdAtAdEvent(AdvertisementEventType type) const {
  const AdvertisementEvent* event = GetAdvertisementEventWithType(type);
  return event != nullptr && event->TestExistenceOfAdvertisement(AdvertisementType::IconAd);
}

}  // namespace ads
