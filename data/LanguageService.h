#pragma once
// The game's one language service as an engine service: reached by the scene's language
// components as LanguageService::of(engine()), it loads the packed LocalizationSettings and
// starts the language at first use, and after every switch gives the interface the language's
// font, swaps the per-language textures (LocalizedAsset) and tells the scene "ChangedLanguage"
// with the code's name.
//
// Broken packed data (no settings resource, a sheet the reader refuses, ...) logs its error and
// makes `language` throw LanguageError from then on; the components catch it and keep their
// texts as they are.

#include "data/Language.h"
#include "data/LanguageAdapters.h"
#include "engine/core/Engine.h"
#include "engine/core/Value.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Texture;
}

namespace data {

class LanguageService final : public engine::System {
 public:
  static constexpr std::string_view kSettingsAssetPath = "Languages/LocalizationSettings";

  LanguageService(engine::Engine& engine, engine::Resources resources, std::unique_ptr<LanguageMemory> memory,
                  DeviceLanguage device);

  // Adds the service to `engine` if it has none: the packed assets, "QRB_lastLanguage" of the
  // engine's settings store and the device's preferred language.
  static LanguageService& install(engine::Engine& engine);
  // The engine's service, installed at first use.
  static LanguageService& of(engine::Engine& engine) { return install(engine); }

  // The language, initialised at the first call. Throws LanguageError when the packed data is
  // broken, at that call and at every later one.
  Language& language();

  // The per-language texture "Languages/Assets/" + current code + "/" + name (".png" may be
  // left out of the name), or null when there is none.
  std::shared_ptr<engine::Texture> GetAsset(std::string_view name);

  // Calls `methodName` on every component of every object of the scene that has the operation,
  // with the one parameter (or none).
  void SendScriptMessage(std::string_view methodName, const std::vector<engine::Value>& parameters);

 private:
  std::optional<std::filesystem::path> assetPath(std::string_view name) const;
  void changed(LanguageCode code);

  engine::Engine& engine_;
  PackedLanguageResources resources_;
  std::unique_ptr<LanguageMemory> memory_;
  DeviceLanguage device_;
  std::unique_ptr<Language> language_;
  std::optional<std::string> brokenBy_;  // why the settings resource could not be read
  std::set<std::string> fontsLookedUp_;  // languages whose own font was looked for
};

}  // namespace data
