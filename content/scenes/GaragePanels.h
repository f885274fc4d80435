#pragma once
// The main menu's garage: the bicycle panel with its showroom, the environment and weather
// panel, and the purchase dialogues, run by one SelectionMenu.

#include "content/models/ArtKit.h"
#include "engine/core/World.h"

namespace menus {
class LoadingSpin;
}

namespace content {

// Builds the garage beside `mainScreen` (the main menu's panel) on `canvas`, in front of the
// menu camera; its Play leaves through `loading`. Returns the object carrying SelectionMenu,
// whose operations the main screen's buttons call.
engine::Object& buildGarage(engine::World& world, ArtKit& kit, engine::Object& canvas,
                            engine::Object& mainScreen, menus::LoadingSpin& loading);

}  // namespace content
