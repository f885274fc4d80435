/*
 * Hands a scene name from one scene to the next; the name is checked when it is read back, not
 * when LoadLevel is called.
 */
#include "menus/TOLVApplication.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/SettingsService.h"

namespace menus {

void TOLVApplication::LoadLevel(engine::Engine& engine, std::string_view name) {
  // Stored before the load, because the loading scene looks for it at its start.
  engine::SettingsService::of(engine).setString(core::StoreKeys::TOLVSceneToLoadName, name);
  engine.scenes().load(kLoadingScene);
}

std::string TOLVApplication::storedTargetScene(engine::Engine& engine) {
  std::string name = engine::SettingsService::of(engine).getString(core::StoreKeys::TOLVSceneToLoadName);
  // Tested apart from an unknown name so that the log tells the two cases apart.
  if (name.empty()) {
    engine::Log::error("No scene stored to load; opening \"{}\"", kMainMenuScene);
    return std::string(kMainMenuScene);
  }
  if (!engine.scenes().has(name)) {
    engine::Log::error("Stored scene \"{}\" is not in the build; opening \"{}\"", name, kMainMenuScene);
    return std::string(kMainMenuScene);
  }
  return name;
}

}  // namespace menus
