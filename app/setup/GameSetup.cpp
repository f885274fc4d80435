#include "app/setup/GameSetup.h"

#include "content/Scenes.h"
#include "engine/core/Engine.h"

namespace app {

void setUpGame(engine::Engine& engine, const SetupOptions& options) {
  (void)options;
  content::registerScenes(engine.scenes());
}

}  // namespace app
