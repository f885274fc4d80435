#include "app/setup/GameSetup.h"

#include <memory>

#include "content/Scenes.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsService.h"
#include "engine/tween/Tweener.h"

namespace app {

void setUpGame(engine::Engine& engine, const SetupOptions& options) {
  engine::SettingsService::install(engine);
  // Systems run their hooks in the order they are added: tweens, then animation, then
  // visibility and drawing, then sound once everything has moved.
  engine::Tweener::install(engine);
  engine::AnimationSystem::install(engine);
  engine.addSystem(std::make_unique<engine::RenderSystem>(engine, options.window));
  engine::AudioSystem::install(
      engine, {.output = options.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device});
  content::registerScenes(engine.scenes());
}

}  // namespace app
