#pragma once
// One frame's interface geometry, in screen pixels: coloured triangles that are plain, take a
// picture's colours or a glyph atlas's coverage. Each graphic's triangles form a segment;
// `finish` orders the segments into batches, one draw call each. Segments may move past others
// they do not overlap on screen, so the plain panels, the pictures and the texts of a whole
// menu can each go in one call while everything that overlaps still draws in hierarchy order.
//
// Drawing cheaply on a software renderer, with the same picture:
//  - opaque parts (full alpha, opaque picture) form batches of their own that draw without
//    blending, and the parts of earlier rectangles that an opaque rectangle covers are left
//    out where that saves more filling than the extra pieces cost;
//  - a one-colour picture becomes a plain quad of its colour × the tint (no texture read);
//  - pictures and glyphs placed texel for pixel are marked `exact`, so they can be sampled
//    without filtering (which then gives the same colours);
//  - quads that are fully transparent, or wholly off the screen given by `setScreen`, are
//    dropped.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/ui/PictureFacts.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Texture;
class Font;

enum class UiPaint : std::uint8_t { Plain = 0, Picture = 1, Glyph = 2 };

struct UiVertex {
  float x, y;  // pixels, origin bottom-left
  float u, v;  // 0..1 of the picture or the atlas
  std::uint8_t rgba[4];
};

struct UiBatch {
  UiPaint paint = UiPaint::Plain;
  std::shared_ptr<const Texture> picture;  // Picture batches
  std::shared_ptr<const Font> font;        // Glyph batches: the font's atlas
  bool opaque = false;                     // every pixel drawn is fully opaque: no blending needed
  bool exact = false;                      // texels land one to one on pixels: no filtering needed
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class UiMesh {
 public:
  void clear();
  // The screen the geometry is for (pixels); quads wholly outside it are dropped. 0 × 0 (the
  // default) keeps everything.
  void setScreen(Vec2 size) { screen_ = size; }
  // What follows belongs to the next graphic (its own segment).
  void beginGraphic() { ++group_; }

  // A quad of `local` (own units) mapped by `toScreen`; `uv` spans the same corners.
  void quad(const Affine2& toScreen, const Rect& local, const Rect& uv, Color color, UiPaint paint,
            const std::shared_ptr<const Texture>& picture = nullptr,
            const std::shared_ptr<const Font>& font = nullptr);
  // A convex polygon given as a fan around points[0] (radial fills).
  void fan(const Affine2& toScreen, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs,
           Color color, UiPaint paint, const std::shared_ptr<const Texture>& picture);

  // Another mesh's graphics after this one's, on top of them (drawn in the same calls where
  // they may be). Both must be unfinished.
  void append(const UiMesh& above);

  // Leaves out what opaque rectangles cover and orders the segments into batches (the index
  // list is rewritten in drawing order). Once per filling: later calls keep the order made.
  void finish();

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  bool empty() const { return indices_.empty(); }

 private:
  struct Segment {
    UiBatch batch;  // its key, and its index range before ordering
    Vec2 lo, hi;    // screen box
    int depth = 0;
    int quads = 0;
    bool rect = false;  // one quad, edges along the screen's axes
    std::uint32_t firstVertex = 0;
    bool cut = false;                              // partly covered: drawn from `pieces_` instead
    std::uint32_t firstPiece = 0, pieceCount = 0;  // indices in `pieces_`
  };
  Segment& segmentFor(UiPaint paint, const std::shared_ptr<const Texture>& picture,
                      const std::shared_ptr<const Font>& font, bool opaque, bool exact);
  void grow(Segment& s, Vec2 p);
  bool offScreen(const Vec2* points, std::size_t count) const;
  // A one-colour picture turns `paint` plain and `rgba` into its colour; false when that is
  // fully transparent.
  bool pictureColour(const std::shared_ptr<const Texture>& picture, UiPaint& paint, std::uint8_t rgba[4]);
  void cullCovered();
  void cutOut(Segment& s, const std::vector<std::uint32_t>& covers);

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<std::uint32_t> ordered_;
  std::vector<std::uint32_t> pieces_;  // indices of the visible parts of cut segments
  std::vector<Segment> segments_;
  std::vector<std::size_t> order_;
  std::vector<std::vector<std::uint32_t>> grid_;  // segments by screen cell, while ordering
  std::vector<std::size_t> seen_;                 // the segment that last compared with each
  std::vector<std::uint32_t> covers_;
  std::vector<float> edges_;
  std::vector<Vec2> spans_;
  std::vector<UiBatch> batches_;
  PictureFacts pictures_;
  Vec2 screen_{0.0f};
  int group_ = 0, segmentGroup_ = -1;
  bool finished_ = false;
};

}  // namespace engine
