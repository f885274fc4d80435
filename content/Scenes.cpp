#include "content/Scenes.h"

#include <memory>

#include "content/GameArt.h"
#include "content/scenes/DeveloperScenes.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/MenuScenes.h"
#include "content/scenes/StuntParkScene.h"
#include "engine/core/SceneManager.h"
#include "tools/DeveloperMenu.h"

namespace content {

void registerScenes(engine::SceneManager& scenes) {
  // The models, materials and clips are made once per run and shared by every build of a scene.
  auto art = std::make_shared<GameArt>();
  // Build order: the game opens the first scene, the start screen.
  scenes.add(kStartSceneName, [art](engine::World& world) { buildStartScene(world, art->kit); });
  scenes.add("MainMenu", [art](engine::World& world) { buildMainMenuScene(world, art->kit); });
  scenes.add("TOLVInGameLoadingAnimated", buildLoadingScene);
  scenes.addInSteps("Gameplay", [art] { return gameplaySceneSteps(art); });
  scenes.add("LevelSelection", buildLevelSelectionScene);
  scenes.add("Store", buildStoreScene);
  scenes.add("ProductPurchase", buildProductPurchaseScene);
  scenes.add("AdsTestScene", buildAdsTestScene);
  scenes.add(kStuntParkSceneName, [art](engine::World& world) { buildStuntParkScene(world, art->kit); });
  // The developers' scenes, last: the game never opens them for a player.
  scenes.add(tools::DeveloperMenu::kSceneName, buildDeveloperMenuScene);
  scenes.add(kAquariumSceneName, [art](engine::World& world) { buildAquariumScene(world, art->kit); });
}

}  // namespace content
