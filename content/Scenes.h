#pragma once
// The game's scene list: every scene the game can open, in build order, with its builder.

namespace engine {
class SceneManager;
}

namespace content {

void registerScenes(engine::SceneManager& scenes);

}  // namespace content
