#pragma once
// The language service's links to the platform: the packed resources where the language
// files are, the settings store where the last language is kept, and the device's language.

#include "data/Language.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace data {

// Language files among the game's assets. A text resource is the file of its name, or of its
// name with ".xml" added ("Languages/EN_Main" is the file Languages/EN_Main.xml), so the
// sheets open in any XML editor.
class PackedLanguageResources final : public LanguageResources {
 public:
  explicit PackedLanguageResources(engine::Resources resources) : resources_(std::move(resources)) {}

  bool Exists(std::string_view path) const override;
  std::optional<std::string> ReadText(std::string_view path) const override;
  // The file of a resource by the same rule (per-language pictures and fonts keep their own
  // extension in their name).
  std::optional<std::filesystem::path> PathOf(std::string_view path) const;
  const engine::Resources& resources() const { return resources_; }

 private:
  engine::Resources resources_;
};

// "QRB_lastLanguage" of the settings store.
class StoredLanguageMemory final : public LanguageMemory {
 public:
  explicit StoredLanguageMemory(engine::SettingsStore& store) : store_(store) {}

  std::string LastLanguage() const override;
  void SetLastLanguage(std::string_view codeName) override;

 private:
  engine::SettingsStore& store_;
};

// The device language of an ISO 639-1 language name ("de" is German, culture "de"); an empty
// name is the invariant culture.
DeviceLanguage DeviceLanguageOfIso(std::string_view isoLanguage);
// The device's first preferred language, as the platform reports it.
DeviceLanguage ReadDeviceLanguage();

}  // namespace data
