#pragma once
// The ride's 3D interface, seen by its own interface camera: the pause, nitrous and camera-angle
// buttons, the coin read-out and the speedometer, the pause panel, the end-of-ride counters and
// buttons, and the exit dialogue's template.

#include "engine/core/World.h"

namespace ride {
class GamePlayController;
class NitrousIndicator;
class UIControl;
}  // namespace ride

namespace content {

inline constexpr int kHudButtonLayer = 5;  // the interface camera draws this layer only

// The interface camera with the in-ride buttons and the pause panel. The nitrous button (with
// the tank's level in numbers), the coin read-out and the speedometer go under `rideUi`, the
// canvas's riding group, and show with it. There is no separate brake picture: the canvas's
// brake control is the one brake. Returns the speedometer's object.
engine::Object& buildHudButtons(engine::World& world, ride::UIControl& hud, engine::Object& rideUi,
                                ride::GamePlayController& ride, ride::NitrousIndicator& nitrous);
// The 3D half of the end-of-ride screen (counters with EndScoreDisplayer, three buttons),
// placed under `screen` so it shows and hides with the canvas half. `screen` must be hidden
// before the scene starts: the counters start (and pay) each time it is shown.
void buildEndScreenButtons(engine::World& world, engine::Object& screen, ride::UIControl& hud);
// The exit dialogue's template (asleep) and the back key's handler on `owner`.
void buildExitDialogue(engine::World& world, engine::Object& owner);

}  // namespace content
