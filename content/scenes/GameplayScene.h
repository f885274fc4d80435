#pragma once
// The "Gameplay" scene: the endless traffic ride, built in steps (the ride's controller, the
// object templates, the environments, the HUD, the cameras with the dashboard, the weather) so
// a loading screen can show it coming together.

#include <memory>

#include "engine/core/SceneManager.h"

namespace content {

struct GameArt;

engine::SceneSteps gameplaySceneSteps(std::shared_ptr<GameArt> art);

}  // namespace content
