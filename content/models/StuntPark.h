#pragma once
// The stunt park's grounds: a grass field with a concrete riding area, ramps of three heights,
// a kicker, a log across the lane to hop, a half-pipe, a long downhill from a hill, bumps, a
// narrow plank, a loose plank that the wheels push about, and crates and cones to crash into.
// Every piece is a static box collider with its low-poly model (the loose plank a body of its
// own). The start (0, 1, -11) looks down a clear straight lane along +z, the log 41 m ahead.

#include "content/models/ArtKit.h"
#include "engine/core/World.h"

namespace content {

inline constexpr float kLogHeight = 0.25f;  // metres: the log across the lane
inline constexpr float kLogZ = 30.0f;       // where it lies along the lane

engine::Object& buildStuntPark(engine::World& world, ArtKit& kit);

}  // namespace content
