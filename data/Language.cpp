/*
 * Selects a language and keeps its sheets in memory for lookups by key. Initialise must come
 * first: it lists the languages that have a file, chooses one from the stored, device and default
 * codes, and goes through SwitchLanguage to DoSwitch, which stores the choice, reloads every sheet
 * and then tells the listener. Lookups read only the loaded tables. An error that escapes
 * Initialise is kept, and ThrowIfBroken raises it again in later switches and lookups.
 */
#include "data/Language.h"

#include "data/XMLError.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace data {
namespace {

std::string filePath(std::string_view lang, std::string_view sheetTitle) {
  return "Languages/" + std::string(lang) + "_" + std::string(sheetTitle);
}

struct DeviceName {
  std::string_view name;
  LanguageCode code;
};

// Names are matched whole and with their case, so "german" finds nothing and yields N.
constexpr DeviceName kDeviceLanguages[] = {
    {"Afrikaans", LanguageCode::AF},  {"Arabic", LanguageCode::AR},        {"Basque", LanguageCode::EU},
    {"Belarusian", LanguageCode::BE}, {"Bulgarian", LanguageCode::BG},     {"Catalan", LanguageCode::CA},
    {"Chinese", LanguageCode::ZH},    {"Czech", LanguageCode::CS},         {"Danish", LanguageCode::DA},
    {"Dutch", LanguageCode::NL},      {"English", LanguageCode::EN},       {"Estonian", LanguageCode::ET},
    {"Faroese", LanguageCode::FO},    {"Finnish", LanguageCode::FI},       {"French", LanguageCode::FR},
    {"German", LanguageCode::DE},     {"Greek", LanguageCode::EL},         {"Hebrew", LanguageCode::HE},
    {"Hungarian", LanguageCode::HU},  {"Icelandic", LanguageCode::IS},     {"Indonesian", LanguageCode::ID},
    {"Italian", LanguageCode::IT},    {"Japanese", LanguageCode::JA},      {"Korean", LanguageCode::KO},
    {"Latvian", LanguageCode::LV},    {"Lithuanian", LanguageCode::LT},    {"Norwegian", LanguageCode::NO},
    {"Polish", LanguageCode::PL},     {"Portuguese", LanguageCode::PT},    {"Romanian", LanguageCode::RO},
    {"Russian", LanguageCode::RU},    {"SerboCroatian", LanguageCode::SH}, {"Slovak", LanguageCode::SK},
    {"Slovenian", LanguageCode::SL},  {"Spanish", LanguageCode::ES},       {"Swedish", LanguageCode::SV},
    {"Thai", LanguageCode::TH},       {"Turkish", LanguageCode::TR},       {"Ukrainian", LanguageCode::UK},
    {"Vietnamese", LanguageCode::VI},
};

}  // namespace

// The resources and the memory are held by reference and must outlive this object.
Language::Language(LocalizationSettings settings, const LanguageResources& resources, LanguageMemory& memory)
    : settings_(std::move(settings)), resources_(resources), memory_(memory) {}

LanguageCode Language::LanguageNameToCode(std::string_view systemLanguage) {
  for (const DeviceName& d : kDeviceLanguages) {
    if (d.name == systemLanguage) return d.code;
  }
  return LanguageCode::N;
}

void Language::Initialise(const DeviceLanguage& device) {
  ThrowIfBroken();
  try {
    // Having no current language is what lets SwitchLanguage fall back to the first available one
    // if the start language has no file.
    currentLanguage_ = LanguageCode::N;
    LoadAvailableLanguages();
    LanguageCode start = LocalizationSettings::GetLanguageEnum(settings_.defaultLangCode);
    if (settings_.useSystemLanguagePerDefault) {
      LanguageCode code = LanguageNameToCode(device.systemLanguage);
      // The culture name is consulted only when the English name is unknown. If the code found has
      // no file, the default code stays.
      if (code == LanguageCode::N && device.cultureIsoName != "iv") {
        code = LocalizationSettings::GetLanguageEnum(device.cultureIsoName);
      }
      if (IsAvailable(code)) start = code;
    }
    const std::string last = memory_.LastLanguage();
    // A stored language wins over the device and default ones, but only while it still has a file:
    // with "FR" stored and no French file, start is used.
    if (!last.empty() && std::find(availableLanguages_.begin(), availableLanguages_.end(), last) !=
                             availableLanguages_.end()) {
      SwitchLanguage(last);
    } else {
      SwitchLanguage(start);
    }
  } catch (const std::exception& e) {
    // Kept for ThrowIfBroken, which also guards the top of this method, so calling Initialise
    // again on the same object throws instead of retrying.
    brokenBy_ = e.what();
    throw;
  }
}

void Language::LoadAvailableLanguages() {
  availableLanguages_.clear();
  if (settings_.sheetTitles.empty()) {
    engine::Log::info("None available");
    return;
  }
  // Codes are tried in enum order, so the front of the list, which serves as the fallback, is the
  // lowest code with a file. Only the first sheet is checked here; a later sheet that is absent
  // shows up in DoSwitch.
  for (int i = 0; i < kLanguageCodeCount; ++i) {
    const std::string_view name = LanguageCodeName(static_cast<LanguageCode>(i));
    if (HasLanguageFile(name, settings_.sheetTitles.front())) availableLanguages_.emplace_back(name);
  }
}

bool Language::IsAvailable(LanguageCode code) const {
  const std::string_view name = LanguageCodeName(code);
  return std::find(availableLanguages_.begin(), availableLanguages_.end(), name) != availableLanguages_.end();
}

bool Language::SwitchLanguage(std::string_view langCode) {
  ThrowIfBroken();
  return SwitchLanguage(LocalizationSettings::GetLanguageEnum(langCode));
}

bool Language::SwitchLanguage(LanguageCode code) {
  ThrowIfBroken();
  if (IsAvailable(code)) {
    DoSwitch(code);
    return true;
  }
  engine::Log::error("Could not switch from language {} to {}", LanguageCodeName(currentLanguage_),
                     LanguageCodeName(code));
  // Once a language is current, a refused switch changes nothing.
  if (currentLanguage_ == LanguageCode::N) {
    if (!availableLanguages_.empty()) {
      const LanguageCode first = *LanguageCodeFromName(availableLanguages_.front());
      DoSwitch(first);
      engine::Log::error("Switched to {} instead", LanguageCodeName(first));
    } else {
      engine::Log::error("Please verify that you have the file: Resources/Languages/{}",
                         LanguageCodeName(code));
    }
  }
  // False even after the fallback has loaded a language, because it is not the one asked for.
  return false;
}

void Language::DoSwitch(LanguageCode newLang) {
  // Stored and made current before any sheet is read, so a sheet that fails leaves newLang as both
  // the remembered and the current language.
  memory_.SetLastLanguage(LanguageCodeName(newLang));
  currentLanguage_ = newLang;
  currentEntrySheets_.clear();
  const XMLParser parser;  // one reader for all sheets of the language
  for (const std::string& title : settings_.sheetTitles) {
    // The entry is created empty before the read. After a failure, lookups in this sheet therefore
    // give the "MISSING LANG:" text, while sheets that come later in the list have no entry and
    // take the error path in Get.
    LanguageTable& table = currentEntrySheets_[title];
    const std::string path = filePath(LanguageCodeName(newLang), title);
    try {
      const std::optional<std::string> text = resources_.ReadText(path);
      if (!text) throw LanguageError("language file " + path + " is missing");
      table = ReadLanguageSheet(parser, *text, path);
    } catch (const XMLError& e) {
      engine::Log::error("Language file {} not read: {}", path, e.what());
      // Callers get one error type for both kinds of failure. The handler below does not catch
      // this throw, so the failure is logged once.
      throw LanguageError(path + ": " + e.what());
    } catch (const LanguageError& e) {
      engine::Log::error("{}", e.what());
      throw;
    }
  }
  if (changed_) changed_(newLang);
}

std::string Language::Get(std::string_view key) const {
  // With no sheet titles configured no sheet is ever loaded, so the lookup ends in the error line
  // and an empty result.
  return Get(key, settings_.sheetTitles.empty() ? std::string_view()
                                                : std::string_view(settings_.sheetTitles.front()));
}

std::string Language::Get(std::string_view key, std::string_view sheetTitle) const {
  ThrowIfBroken();
  const auto sheet = currentEntrySheets_.find(sheetTitle);
  if (sheet == currentEntrySheets_.end()) {
    engine::Log::error("The sheet with title \"{}\" does not exist!", sheetTitle);
    return "";
  }
  const auto text = sheet->second.find(std::string(key));
  // The key is made part of the answer so that a gap can be traced on screen: a missing "PLAY"
  // reads "MISSING LANG:PLAY".
  if (text == sheet->second.end()) return "MISSING LANG:" + std::string(key);
  return text->second;
}

LanguageCode Language::CurrentLanguage() const {
  ThrowIfBroken();
  return currentLanguage_;
}

std::vector<std::string> Language::GetLanguages() const {
  ThrowIfBroken();
  return availableLanguages_;
}

bool Language::HasLanguageFile(std::string_view lang, std::string_view sheetTitle) const {
  return resources_.Exists(filePath(lang, sheetTitle));
}

std::optional<std::string> Language::GetLanguageFileContents(std::string_view sheetTitle) const {
  // Reads the resource afresh and returns its raw text, whether or not the sheet is among the
  // loaded ones.
  return resources_.ReadText(filePath(LanguageCodeName(currentLanguage_), sheetTitle));
}

void Language::ThrowIfBroken() const {
  if (brokenBy_) throw LanguageError(*brokenBy_);
}

}  // namespace data
