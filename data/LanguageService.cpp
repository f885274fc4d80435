/*
 * Starts the game's language on demand and carries each switch of language out to the interface,
 * the pictures and the scene. The first call of language() reads the settings, builds the
 * Language, hooks up changed() and only then initialises it, so the first switch takes the same
 * path as later ones. A failure on the way is remembered in brokenBy_ and thrown again at later
 * calls. Pictures and fonts are looked up in a folder named after the current code.
 */
#include "data/LanguageService.h"

#include "data/LocalizationSettingsFile.h"
#include "data/LocalizedAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSystem.h"

namespace data {

LanguageService::LanguageService(engine::Engine& engine, engine::Resources resources,
                                 std::unique_ptr<LanguageMemory> memory, DeviceLanguage device)
    : engine_(engine),
      resources_(std::move(resources)),
      memory_(std::move(memory)),
      device_(std::move(device)) {}

// The device's language is read once, here; the language files are not touched until language() is
// called.
LanguageService& LanguageService::install(engine::Engine& engine) {
  if (auto* existing = engine.system<LanguageService>()) return *existing;
  engine::SettingsStore& store = engine::SettingsService::install(engine).store();
  return engine.addSystem(std::make_unique<LanguageService>(engine, engine::Resources::packed(),
                                                            std::make_unique<StoredLanguageMemory>(store),
                                                            ReadDeviceLanguage()));
}

Language& LanguageService::language() {
  // Tested before language_, because a failed Initialise leaves language_ set; in the other order
  // later callers would get a half-started language.
  if (brokenBy_) throw LanguageError(*brokenBy_);
  if (language_) return *language_;
  const std::optional<std::string> text = resources_.ReadText(kSettingsAssetPath);
  LocalizationSettings settings;
  try {
    if (!text) {
      const std::string line = "The language settings " + std::string(kSettingsAssetPath) + " are missing";
      engine::Log::error(line);
      throw LanguageError(line);
    }
    settings = ReadLocalizationSettings(*text);
  } catch (const LanguageError& e) {
    brokenBy_ = e.what();
    throw;
  }
  // Kept before starting it: the first switch tells the scene, whose translators ask again.
  language_ = std::make_unique<Language>(std::move(settings), resources_, *memory_);
  // Must come before Initialise, or the first switch would pass without fonts, pictures or the
  // scene message being updated.
  language_->SetChangedListener([this](LanguageCode code) { changed(code); });
  try {
    language_->Initialise(device_);
  } catch (const std::exception& e) {
    // This call passes on the original exception; later calls throw a LanguageError with the same
    // text.
    brokenBy_ = e.what();
    throw;
  }
  return *language_;
}

// Never starts the language, so it finds nothing before language() has built it. With DE current,
// "flag" is tried as Languages/Assets/DE/flag and then as Languages/Assets/DE/flag.png.
std::optional<std::filesystem::path> LanguageService::assetPath(std::string_view name) const {
  if (!language_) return std::nullopt;
  const std::string path = "Languages/Assets/" + std::string(LanguageCodeName(language_->CurrentLanguage())) +
                           "/" + std::string(name);
  if (auto found = resources_.resources().pathOf(path)) return found;
  return resources_.resources().pathOf(path + ".png");
}

std::shared_ptr<engine::Texture> LanguageService::GetAsset(std::string_view name) {
  if (name.empty()) return nullptr;
  language();  // the first use starts the language
  const auto path = assetPath(name);
  if (!path) return nullptr;
  auto texture = engine::Texture::fromFile(*path);
  // LocalizedAsset looks up the next language's picture by the name of the texture now shown, so
  // the copy must carry the name that was asked for.
  if (texture) texture->name = std::string(name);
  return texture;
}

void LanguageService::SendScriptMessage(std::string_view methodName,
                                        const std::vector<engine::Value>& parameters) {
  if (parameters.size() > 1) engine::Log::error("We cannot pass more than one argument currently!");
  const engine::Value argument = parameters.size() == 1 ? parameters.front() : engine::Value{};
  for (engine::Object* root : engine_.world().roots()) root->broadcastMessage(methodName, argument);
}

void LanguageService::changed(LanguageCode code) {
  const std::string name(LanguageCodeName(code));
  if (auto* ui = engine_.system<engine::UiSystem>()) {
    // A script the packed DejaVu Sans lacks brings its own font, read at the first switch to it.
    if (fontsLookedUp_.insert(name).second) {
      if (const auto fontPath = assetPath("font.ttf")) {
        if (auto font = engine::Font::fromFile(*fontPath)) ui->setLanguageFont(name, std::move(font));
      }
    }
    ui->setLanguage(name);
  }
  for (LocalizedAsset* asset : engine_.world().findObjectsOfType<LocalizedAsset>(true)) {
    asset->LocalizeAsset(asset->localizeTarget);
  }
  SendScriptMessage("ChangedLanguage", {engine::Value(name)});
}

}  // namespace data
