#include "content/Scenes.h"

#include "engine/core/SceneManager.h"

namespace content {

void registerScenes(engine::SceneManager& scenes) {
  // Scene builders join here in build order as their scenes are made: the start scene first
  // (build index 0), then "MainMenu", "TOLVInGameLoadingAnimated", "Gameplay", ...
  (void)scenes;
}

}  // namespace content
