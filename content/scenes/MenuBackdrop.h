#pragma once
// The live street behind the start screen and the main menu: a stretch of the city road across
// the view with traffic passing, houses beyond it, the sky's clouds and mountains slowly
// turning, and the street corner in front where the garage's showroom platform stands under
// two lamps. The menu camera ("MainCamera") draws the sky behind it.

#include "content/models/ArtKit.h"
#include "content/models/Bicycle.h"
#include "engine/core/World.h"
#include "engine/math/Vec.h"

namespace content {

struct MenuBackdropOptions {
  // Put the chosen bicycle (the stored "SelectedVehicleNum") on the corner, turning slowly, and
  // aim the menu camera at the street. Off where the garage brings its own bicycles and camera.
  bool bicycle = true;
};

// The spot on the corner where a bicycle stands (metres).
inline constexpr engine::Vec3 kMenuCornerSpot{0.0f, 0.0f, 0.0f};

// A bicycle standing on the corner by day: no handlebar view, its lamps off (their light would
// glare on the pale paving), the lamps' glass still showing.
void parkBicycle(BicycleModel& bicycle);

// Builds the street into `world`; returns its root ("MenuBackdrop").
engine::Object& buildMenuBackdrop(engine::World& world, ArtKit& kit, MenuBackdropOptions options = {});

}  // namespace content
