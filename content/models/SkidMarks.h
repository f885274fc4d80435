#pragma once
// The physics bicycle's skids heard and seen: its skid sound (`bicycle::bike_sound` with the
// project's skid clip) and its skid marks (`bicycle::skidMarks` laying copies of the decal
// template, which fade and go by `bicycle::skidMarksDestroy`).
//
// The decal template "SkidMark" waits under the inactive "SkidMarkTemplates" at the scene's
// root; its child "skidTemplateMesh" is a dark rubber strip, 8 cm wide (4.8 cm under the front wheel) and 24
// cm long, lying 2 cm above the ground, that runs from the mark back towards the previous mark so a chain of
// marks reads as one streak. Its transparent material starts at `kSkidMarkAlpha`.

#include "content/models/ArtKit.h"
#include "engine/core/World.h"

namespace content {

inline constexpr float kSkidMarkAlpha = 0.75f;

// The decal template, made once per scene.
engine::Object& buildSkidMarkTemplate(engine::World& world, ArtKit& kit);

// The skid sound and the skid marks on `bike` (the object with the bicycle_code).
void addSkidFeedback(engine::World& world, ArtKit& kit, engine::Object& bike);

}  // namespace content
