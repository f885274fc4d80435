#pragma once
// The daily reward dialogue and the launch check that opens it, added to a menu's canvas.

#include "engine/core/World.h"

namespace content {

// The check (once per launch, when the scene starts) and the dialogue it copies: seven days of
// coins, diamonds and products, the claim button or the countdown, and a close button.
void addDailyRewardDialogue(engine::World& world, engine::Transform& canvas);

}  // namespace content
