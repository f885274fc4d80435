#pragma once
// The developers' scenes, never shown to a player: the developer menu (every registered scene
// by name, the developer settings, the aquarium) and the "Aquarium", a fish tank with the
// hunting fish and its prey; and the free-flying capture camera the menu drops into a scene.

#include "engine/core/World.h"

namespace content {

class ArtKit;

inline constexpr const char* kAquariumSceneName = "Aquarium";

void buildDeveloperMenuScene(engine::World& world);
void buildAquariumScene(engine::World& world, ArtKit& kit);
// A camera looking from where the scene's main camera looks, drawn over it, with the
// screenshot keys (F, I, O, P, G) and flying on w, s, a, d, the mouse and the wheel.
engine::Object& buildCaptureCamera(engine::World& world);

}  // namespace content
