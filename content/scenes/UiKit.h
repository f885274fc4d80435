#pragma once
// Small helpers for building interface elements in scene data: a rectangle at anchors, a
// coloured panel, a label, a button bound to an operation.

#include <string>

#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

// An element anchored at `anchor` (0..1 of its parent), its pivot there too, `size` canvas units.
engine::Object& element(engine::World& world, const std::string& name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// An element over the whole parent.
engine::Object& fullScreen(engine::World& world, const std::string& name, engine::Transform& parent);
engine::Image& panel(engine::Object& o, engine::Color color);
engine::Text& label(engine::Object& o, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

}  // namespace content::ui
