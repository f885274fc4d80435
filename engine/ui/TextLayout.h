#pragma once
// Lays a text out in a box with one font face: lines broken at newlines and (when wrapping) at
// spaces before the box's width, each line aligned by the anchor. Everything is in pixels with
// the origin at the box's bottom-left; glyph pictures are given by their atlas slots.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Font;
class FontFace;

struct LaidGlyph {
  Rect quad;       // pixels from the box's bottom-left
  AtlasSlot slot;  // the glyph's picture in the font's atlas
};

struct TextLayoutResult {
  std::vector<LaidGlyph> glyphs;
  Vec2 size{0.0f};  // pixels the lines take: widest line × line count × line height
  int lines = 0;
};

struct TextLayoutOptions {
  Vec2 box{0.0f};  // pixels; a width of 0 or less never wraps
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;  // multiple of the face's line height
  bool operator==(const TextLayoutOptions&) const = default;
};

TextLayoutResult layoutText(FontFace& face, std::u32string_view text, const TextLayoutOptions& options);

// A text laid out once and kept while it is drawn unchanged, with what it was laid out for.
struct LaidOutText {
  std::string text;
  const Font* font = nullptr;
  int pixelSize = 0;
  TextLayoutOptions options;
  std::uint64_t generation = 0;  // of the font's atlas, whose slots the glyphs name
  TextLayoutResult layout;
  // Whether `layout` still holds for this text (the atlas has not started afresh since).
  bool holds(std::string_view text, const Font& font, int pixelSize, const TextLayoutOptions& options) const;
};

// UV rectangle of a slot in an atlas of `atlasSize` pixels, bottom edge first (the atlas holds
// its rows from the top).
Rect atlasUv(const AtlasSlot& slot, int atlasSize);

}  // namespace engine
