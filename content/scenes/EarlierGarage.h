#pragma once
// The earlier single-screen garage (vehicle and environment panels on their own balance) and
// the three pop-ups with 3D buttons, added hidden to a menu scene with the earlier main-menu
// panel, whose Play opens the vehicle panel, whose buttons open the pop-ups.

#include "engine/core/World.h"

namespace content {

// The pop-ups stand in front of the scene's "MainCamera", which picks their buttons. Gives the
// earlier main-menu panel, hidden (null, logged, when the scene has no camera).
engine::Object* addEarlierGarage(engine::World& world, engine::Transform& canvas);

}  // namespace content
