#pragma once
// The aquarium's models: the hunting fish in three moving parts (body, tail, jaw), the small
// prey fish, and the tank with its sand, rocks and plants; and the hunting fish's animation
// set, whose "Attack" snaps the jaw while the bool "Attack" is on and wags the tail otherwise.
// Fish look along their +x (right) axis.

#include <memory>

#include "content/models/ArtKit.h"
#include "engine/anim/AnimatorController.h"

namespace content {

const Model& hunterFishBody(ArtKit& kit);
const Model& hunterFishTail(ArtKit& kit);  // pivots at its joint with the body
const Model& hunterFishJaw(ArtKit& kit);   // pivots at the jaw's hinge
const Model& preyFish(ArtKit& kit);
const Model& tankFloor(ArtKit& kit);  // sand, rocks and plants, the tank's inside at y 0
const Model& tankFrame(ArtKit& kit);  // cabinet, back wall, glass edges and lid lamp

// Tank size, metres (inside): x −kTankHalfWidth..kTankHalfWidth, y 0..kTankHeight, z likewise.
inline constexpr float kTankHalfWidth = 6.0f;
inline constexpr float kTankHalfDepth = 2.5f;
inline constexpr float kTankHeight = 5.0f;
inline constexpr float kWaterLevel = 4.4f;

std::shared_ptr<const engine::AnimatorController> hunterFishAnimations();

}  // namespace content
