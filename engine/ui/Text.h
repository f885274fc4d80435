#pragma once
// A text in an interface rectangle: a font (none = the current language's font, which the
// interface system holds), a size in canvas units, a colour and an alignment; long lines wrap
// at spaces unless `wrap` is off. The text is drawn from the font's glyph atlas at the pixel
// size it has on screen, so it stays sharp at any canvas scale; placed along the screen's axes,
// its glyphs land on whole pixels wherever its box lies (a sliding text steps pixel by pixel).
// A text that has stood unchanged for a moment (its words, size and box; it may move, fade or
// change colour) is put together once as a few pictures in that atlas, a stretch of a line
// each, and drawn as that many quads instead of a quad per glyph: on a software renderer each
// quad costs the main thread about as much as the rest of the frame's work for it.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Graphic {
 public:
  Text() = default;

  std::string text;            // UTF-8
  std::shared_ptr<Font> font;  // null: the interface's font for the current language
  int fontSize = 14;           // canvas units (pixels at scale 1)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;  // multiple of the font's line height

  // The size the text takes unwrapped, canvas units (0 when no font is at hand yet).
  Vec2 preferredSize(Font* defaultFont, float pixelsPerUnit = 1.0f);

  void paint(UiMesh& mesh, const PaintContext& context) override;

  static void reflect(Reflector<Text>& r);

 private:
  // The laid-out glyphs as pictures in the atlas, each with its place in pixels from the
  // box's bottom-left.
  struct Piece {
    AtlasSlot slot;
    Rect quad;
  };
  struct Whole {
    bool made = false;
    std::uint64_t generation = 0;
    std::vector<Piece> pieces;
  };
  // Lays the text out (or reuses the last layout when nothing changed).
  const TextLayoutResult* layoutFor(Font& font, int pixelSize, Vec2 box);
  // Puts the layout's glyphs together into atlas slots; false when they do not fit.
  bool makeWhole(Font& font, const TextLayoutResult& layout);
  LaidOutText cache_;
  Whole whole_;
  int steadyPaints_ = 0;  // paints since the layout last changed
};

// The pixel size for a font size at a scale, within what a face can be opened at.
int textPixelSize(int fontSize, float pixelsPerUnit);

}  // namespace engine
