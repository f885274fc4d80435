#include "app/setup/GameSetup.h"

#include <memory>

#include "ads/AdLayer.h"
#include "content/Scenes.h"
#include "content/scenes/AdDialogues.h"
#include "data/LanguageService.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Visibility.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsService.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UiSystem.h"
#include "menus/QualitySettingsDropDown.h"
#include "sound/SoundSwitch.h"

namespace app {

namespace {

// The ad layer with its packed settings (assets/TOLVIds.xml; the defaults when missing or bad).
void installAds(engine::Engine& engine) {
  ads::AdLayerOptions options;
  options.persistentFolder = engine.config().dataDir;
  const engine::Resources packed = engine::Resources::packed();
  if (packed.root()) options.packedFolder = *packed.root();
  if (const auto text = packed.readText("TOLVIds.xml")) {
    std::string error;
    if (auto record = ads::readTOLVSettings(*text, error))
      options.packed = *record;
    else
      engine::Log::error("TOLVIds.xml cannot be used, the defaults stay: {}", error);
  }
  ads::AdLayer& layer = ads::AdLayer::install(engine, std::move(options));
  content::buildAdTemplates(engine.world(), layer);
}

}  // namespace

void setUpGame(engine::Engine& engine, const SetupOptions& options) {
  engine::SettingsService::install(engine);
  // Systems run their hooks in the order they are added: physics, tweens, animation, then who
  // sees what, the interface (before the renderer, so a capture at the end of the frame holds
  // the immediate-mode drawing too), the 3D frame, and sound once everything has moved.
  engine.addSystem(std::make_unique<engine::PhysicsWorld>());
  engine::Tweener::install(engine);
  engine::AnimationSystem::install(engine);
  engine.addSystem(std::make_unique<engine::Visibility>());
  engine.addSystem(std::make_unique<engine::UiSystem>(engine));
  engine.addSystem(std::make_unique<engine::RenderSystem>(engine, options.window));
  // The language service is a system too: installed here, never in the middle of a frame.
  data::LanguageService::install(engine);
  engine::AudioSystem::install(
      engine, {.output = options.headless ? engine::AudioOutput::Silent : engine::AudioOutput::Device});
  installAds(engine);
  // The stored choices hold from the first frame, whichever scene opens first.
  menus::applyStoredQualityLevel(engine);
  sound::applyStoredSoundSwitch(engine);
  content::registerScenes(engine.scenes());
}

}  // namespace app
