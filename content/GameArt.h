#pragma once
// The art every scene builder draws on, made once per run: the shared models and materials and
// the synthesised sound clips. Scene builders take it by reference, so a restarted ride reuses
// the meshes and clips of the last one.

#include "content/models/ArtKit.h"
#include "content/sounds/RideSounds.h"

namespace content {

struct GameArt {
  ArtKit kit;
  RideSounds sounds = RideSounds::make();
};

}  // namespace content
