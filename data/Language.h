#pragma once
// The language service: finds which languages have files, picks the start language, switches
// languages, loads the current language's sheets and answers lookups by key.
//
// Language files are text resources named "Languages/" + code + "_" + sheet title (for example
// "Languages/EN_Main"), each read by ReadLanguageSheet. The interface layer owns the one
// instance of the game, gives it the packed resources and the settings store, and on each
// change of language swaps the per-language textures and tells the scene.
//
// Failures of data (a missing file of a later sheet, a sheet without entries, an entry without
// a name, a text the XML reader refuses) log an error and throw LanguageError from the running
// operation: the new language is already current, the sheets read before the failing one keep
// their texts, the failing sheet stays empty and no change is announced. When Initialise fails
// that way, every later use throws the same error: a broken packed sheet is not retried.

#include "data/LanguageCode.h"
#include "data/LanguageSheet.h"
#include "data/LocalizationSettings.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// Where language files are found: the game's packed resources (a map of texts in tests).
class LanguageResources {
 public:
  virtual ~LanguageResources() = default;
  virtual bool Exists(std::string_view path) const = 0;
  // The text resource at path, or nothing when it is absent.
  virtual std::optional<std::string> ReadText(std::string_view path) const = 0;
};

// Where the last language switched to is kept between runs: "QRB_lastLanguage" of the
// settings store.
class LanguageMemory {
 public:
  virtual ~LanguageMemory() = default;
  virtual std::string LastLanguage() const = 0;  // "" when none was stored
  virtual void SetLastLanguage(std::string_view codeName) = 0;
};

// The device's language as the platform reports it.
struct DeviceLanguage {
  std::string systemLanguage;  // by English name: "German", "English"; anything else is unknown
  std::string cultureIsoName;  // two-letter ISO name of the current culture: "de"; "iv" is invariant
};

class Language {
 public:
  Language(LocalizationSettings settings, const LanguageResources& resources, LanguageMemory& memory);

  // Finds the available languages and switches to the start language: the last one switched
  // to when it is available, else the device's language (when preferred and available), else
  // the default code.
  void Initialise(const DeviceLanguage& device);

  // The text of key in the first sheet / the named sheet of the current language;
  // "MISSING LANG:" + key when the sheet lacks it; "" with an error line when the sheet was
  // never loaded.
  std::string Get(std::string_view key) const;
  std::string Get(std::string_view key, std::string_view sheetTitle) const;

  bool SwitchLanguage(std::string_view langCode);
  // True when the switch happened; an unavailable code is refused with error lines and the
  // current language stays, except that the very first language falls back to the first
  // available one.
  bool SwitchLanguage(LanguageCode code);

  LanguageCode CurrentLanguage() const;
  std::vector<std::string> GetLanguages() const;
  bool HasLanguageFile(std::string_view lang, std::string_view sheetTitle) const;
  std::optional<std::string> GetLanguageFileContents(std::string_view sheetTitle) const;

  // Told after every completed switch: the place for texture swaps and the scene notice.
  void SetChangedListener(std::function<void(LanguageCode)> listener) { changed_ = std::move(listener); }

  // The code of a device language by English name ("German" is DE); N for any other.
  static LanguageCode LanguageNameToCode(std::string_view systemLanguage);

 private:
  void LoadAvailableLanguages();
  void DoSwitch(LanguageCode newLang);
  bool IsAvailable(LanguageCode code) const;
  void ThrowIfBroken() const;

  LocalizationSettings settings_;
  const LanguageResources& resources_;
  LanguageMemory& memory_;
  std::function<void(LanguageCode)> changed_;

  std::vector<std::string> availableLanguages_;
  LanguageCode currentLanguage_ = LanguageCode::N;
  std::map<std::string, LanguageTable, std::less<>> currentEntrySheets_;
  std::optional<std::string> brokenBy_;  // the error that ended Initialise
};

}  // namespace data
