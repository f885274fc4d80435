#include "app/setup/GameSetup.h"

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsService.h"

namespace app {

void setUpGame(engine::Engine& engine, const SetupOptions& options) {
  (void)options;
  engine::SettingsService::install(engine);
  content::registerScenes(engine.scenes());
}

}  // namespace app
