#pragma once
// The "StuntPark": the physics bicycle's own park, reached from the main menu and the
// developer menu; Esc goes back to the main menu through the loading scene.

#include "engine/core/World.h"

namespace content {

class ArtKit;

inline constexpr const char* kStuntParkSceneName = "StuntPark";

void buildStuntParkScene(engine::World& world, ArtKit& kit);

}  // namespace content
