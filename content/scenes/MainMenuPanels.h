#pragma once
// The main menu's own panels: the settings (sound switch, quality, volumes), the rate-us prompt
// and the player's name bar, each built hidden on the main screen with its handlers.

#include "engine/core/World.h"

namespace content::menu {

// The buttons of the main screen beside Play (store, products, settings, links) and the panels
// they open; `controller` gets the menu's handlers.
void mainMenuControls(engine::World& world, engine::Transform& screen, engine::Object& controller);
// Every button, toggle, slider and drop-down under `root` clicks through the effects group.
void addClickSounds(engine::Object& root);

}  // namespace content::menu
