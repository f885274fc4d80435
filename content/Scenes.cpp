#include "content/Scenes.h"

#include <memory>

#include "content/GameArt.h"
#include "content/scenes/GameplayScene.h"
#include "engine/core/SceneManager.h"

namespace content {

void registerScenes(engine::SceneManager& scenes) {
  // The models, materials and clips are made once per run and shared by every build of a scene.
  auto art = std::make_shared<GameArt>();
  // Build order: the start scene comes first once the scene flow has one; until then the
  // game opens the ride directly.
  scenes.add("Gameplay", [art](engine::World& world) { buildGameplayScene(world, *art); });
}

}  // namespace content
