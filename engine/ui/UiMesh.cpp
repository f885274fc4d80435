/*
 * Collects quads and fans as screen-space triangles and turns them into a short list of draw
 * batches. `quad` and `fan` transform the corners, drop what cannot show, and add to the segment
 * `segmentFor` gives them; segment order is drawing order, the later on top. `finish` first lets
 * `cullCovered` and `cutOut` replace hidden rectangles by their visible pieces, then gives each
 * remaining segment a depth, sorts by it and rewrites `indices_`. The vertices are never
 * reordered, only added to. Filling comes first, then `append`, then `finish`; `clear` starts the
 * next round.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {
// Clamps before scaling because a byte would wrap: 1.2 would give 306 and be stored as 50. Rounds
// to nearest, so 0.5 becomes 128.
void toBytes(Color c, std::uint8_t out[4]) {
  out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
  out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
  out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
  out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
}
// Compares only what a draw call depends on; the index range is left out. Pictures and fonts match
// by address, not by content.
bool sameKey(const UiBatch& a, const UiBatch& b) {
  return a.paint == b.paint && a.picture == b.picture && a.font == b.font && a.opaque == b.opaque &&
         a.exact == b.exact;
}
bool whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

constexpr int kCells = 16;  // a coarse grid of the screen, so a big menu does not compare every pair

struct Grid {
  Vec2 lo, extent;
  // Maps a coordinate to a cell 0..15: with origin 0 and size 1600, 250 gives 2. The far edge
  // would give 16, hence the clamp. Cells never decrease as v grows, so two overlapping boxes
  // share at least one cell. The size must not be 0; both users raise it to at least 1.
  int cell(float v, float origin, float size) const {
    return std::clamp(static_cast<int>((v - origin) / size * kCells), 0, kCells - 1);
  }
  int x(float v) const { return cell(v, lo.x, extent.x); }
  int y(float v) const { return cell(v, lo.y, extent.y); }
};
}  // namespace

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  pieces_.clear();
  segments_.clear();
  batches_.clear();
  // `group_` starts at 0 and only counts up, so -1 matches no graphic.
  segmentGroup_ = -1;
  finished_ = false;
}

// The reference returned points into `segments_` and holds only until the next segment is added.
UiMesh::Segment& UiMesh::segmentFor(UiPaint paint, const std::shared_ptr<const Texture>& picture,
                                    const std::shared_ptr<const Font>& font, bool opaque, bool exact) {
  UiBatch key;
  key.paint = paint;
  // Picture and font count only for the paint that uses them, so a picture reduced to a plain
  // colour can share a segment with other plain quads.
  if (paint == UiPaint::Picture) key.picture = picture;
  if (paint == UiPaint::Glyph) key.font = font;
  key.opaque = opaque;
  key.exact = exact;
  // Only the last segment may grow. That keeps each segment's indices one unbroken run, which
  // `firstIndex` and `indexCount` rely on.
  if (!segments_.empty() && segmentGroup_ == group_ && sameKey(segments_.back().batch, key))
    return segments_.back();
  finished_ = false;
  key.firstIndex = static_cast<std::uint32_t>(indices_.size());
  Segment s;
  s.batch = std::move(key);
  // An inside-out box: the first point given to `grow` becomes both corners.
  s.lo = Vec2(1e30f);
  s.hi = Vec2(-1e30f);
  segments_.push_back(std::move(s));
  segmentGroup_ = group_;
  return segments_.back();
}

void UiMesh::grow(Segment& s, Vec2 p) {
  s.lo = glm::min(s.lo, p);
  s.hi = glm::max(s.hi, p);
}

// Tests the bounding box of the points, so a rotated shape near a corner of the screen may be kept
// although none of it shows. A box that only touches the edge counts as outside.
bool UiMesh::offScreen(const Vec2* p, std::size_t n) const {
  if (screen_.x <= 0.0f || screen_.y <= 0.0f) return false;
  Vec2 lo(1e30f), hi(-1e30f);
  for (std::size_t i = 0; i < n; ++i) lo = glm::min(lo, p[i]), hi = glm::max(hi, p[i]);
  return hi.x <= 0.0f || hi.y <= 0.0f || lo.x >= screen_.x || lo.y >= screen_.y;
}

// Leaves both arguments alone when the texels differ. Adding 127 before dividing by 255 rounds to
// nearest: 128 × 200 gives 25727 / 255 = 100.
bool UiMesh::pictureColour(const std::shared_ptr<const Texture>& picture, UiPaint& paint,
                           std::uint8_t rgba[4]) {
  const PictureFact f = pictures_.of(picture);
  if (!f.uniform) return true;
  // Every texel the same: the tint times that colour, as the picture program would give it.
  for (int i = 0; i < 4; ++i) rgba[i] = static_cast<std::uint8_t>((rgba[i] * f.rgba[i] + 127) / 255);
  paint = UiPaint::Plain;
  return rgba[3] != 0;
}

void UiMesh::quad(const Affine2& m, const Rect& local, const Rect& uv, Color color, UiPaint paint,
                  const std::shared_ptr<const Texture>& picture, const std::shared_ptr<const Font>& font) {
  if (color.a <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
  std::uint8_t rgba[4];
  toBytes(color, rgba);
  if (rgba[3] == 0) return;  // would leave every pixel as it is
  const float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  // Corners run around the quad from local lower left, so 0 and 2 are opposite. `cutOut` depends
  // on this order.
  const Vec2 p[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
  if (offScreen(p, 4)) return;

  // abs, because a negative scale mirrors the quad. A span of 0 is refused as a rectangle, since
  // `cutOut` divides by the width and height.
  const Vec2 span = glm::abs(p[2] - p[0]);
  const bool axis = m.axisAligned() && span.x > 0.0f && span.y > 0.0f;
  // Must come before the opacity and exactness tests: it may change both the paint and the alpha
  // they look at.
  if (paint == UiPaint::Picture && !pictureColour(picture, paint, rgba)) return;
  const bool opaque = rgba[3] == 255 && (paint == UiPaint::Plain ||
                                         (paint == UiPaint::Picture && pictures_.of(picture).opaque));
  // Texel for pixel: whole-pixel corners, texel-edge coordinates and one texel a pixel.
  bool exact = false;
  if (axis && paint != UiPaint::Plain) {
    int tw = 0, th = 0;
    if (paint == UiPaint::Picture && picture) tw = picture->width(), th = picture->height();
    if (paint == UiPaint::Glyph && font) tw = th = font->atlas().size();
    const auto w = static_cast<float>(tw), h = static_cast<float>(th);
    // Example: u from 0.25 to 0.75 of a picture 64 wide starts at texel 16 and takes 32 texels, so
    // the quad must be 32 pixels wide and start on a whole pixel.
    exact = tw > 0 && th > 0 && whole(p[0].x) && whole(p[0].y) && whole(p[2].x) && whole(p[2].y) &&
            whole(u0 * w) && whole(v0 * h) && std::fabs(span.x - std::fabs(uv.width) * w) < 1e-3f &&
            std::fabs(span.y - std::fabs(uv.height) * h) < 1e-3f;
  }

  Segment& seg = segmentFor(paint, picture, font, opaque, exact);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  // True only while the segment holds a single quad; a second one clears it, since the box would
  // no longer describe what is filled.
  seg.rect = seg.quads == 0 && axis;
  if (seg.quads == 0) seg.firstVertex = base;
  ++seg.quads;
  const Vec2 t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back(UiVertex{p[i].x, p[i].y, t[i].x, t[i].y, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    grow(seg, p[i]);
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  seg.batch.indexCount += 6;
}

// Five points give three triangles, (0,1,2), (0,2,3) and (0,3,4). Each point needs its own texture
// coordinate, or nothing is drawn.
void UiMesh::fan(const Affine2& m, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color,
                 UiPaint paint, const std::shared_ptr<const Texture>& picture) {
  if (color.a <= 0.0f || points.size() < 3 || uvs.size() != points.size()) return;
  std::uint8_t rgba[4];
  toBytes(color, rgba);
  if (rgba[3] == 0) return;
  std::vector<Vec2> screen(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) screen[i] = m.apply(points[i]);
  if (offScreen(screen.data(), screen.size())) return;
  if (paint == UiPaint::Picture && !pictureColour(picture, paint, rgba)) return;
  const bool opaque = rgba[3] == 255 && (paint == UiPaint::Plain ||
                                         (paint == UiPaint::Picture && pictures_.of(picture).opaque));
  Segment& seg = segmentFor(paint, picture, nullptr, opaque, false);
  // A fan seldom fills its box, so it neither hides others nor gets cut. Counting it in `quads`
  // keeps a later quad in the same segment from passing for a lone rectangle.
  seg.rect = false;
  ++seg.quads;
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    vertices_.push_back(
        UiVertex{screen[i].x, screen[i].y, uvs[i].x, uvs[i].y, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    grow(seg, screen[i]);
  }
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    seg.batch.indexCount += 3;
  }
}

// Index values move by the vertex count and segment ranges by the index count: with 8 vertices
// here, index 3 of `above` becomes 11. After `finish` the segments' ranges no longer fit the
// rewritten index list, which is why both meshes must be unfinished.
void UiMesh::append(const UiMesh& above) {
  if (above.segments_.empty()) return;
  finished_ = false;
  const auto vertexBase = static_cast<std::uint32_t>(vertices_.size());
  const auto indexBase = static_cast<std::uint32_t>(indices_.size());
  vertices_.insert(vertices_.end(), above.vertices_.begin(), above.vertices_.end());
  for (std::uint32_t i : above.indices_) indices_.push_back(i + vertexBase);
  for (Segment s : above.segments_) {
    s.batch.firstIndex += indexBase;
    s.firstVertex += vertexBase;
    segments_.push_back(std::move(s));
  }
  segmentGroup_ = -1;  // what is drawn next starts a graphic of its own
}

void UiMesh::cullCovered() {
  // Opaque rectangles hide what was drawn before them: each earlier rectangle keeps only the
  // parts no later opaque rectangle covers.
  const std::size_t n = segments_.size();
  Vec2 lo(1e30f), hi(-1e30f);
  bool anyCover = false;
  for (const Segment& s : segments_) {
    lo = glm::min(lo, s.lo);
    hi = glm::max(hi, s.hi);
    anyCover = anyCover || (s.rect && s.batch.opaque);
  }
  if (!anyCover) return;
  const Grid grid{lo, glm::max(hi - lo, Vec2(1.0f))};
  // Emptying the cells one by one keeps their memory for the next use.
  for (auto& cell : grid_) cell.clear();
  grid_.resize(kCells * kCells);
  for (std::size_t j = 0; j < n; ++j) {
    const Segment& s = segments_[j];
    // Only opaque rectangles enter this grid, each in every cell its box touches.
    if (!s.rect || !s.batch.opaque) continue;
    for (int cy = grid.y(s.lo.y); cy <= grid.y(s.hi.y); ++cy)
      for (int cx = grid.x(s.lo.x); cx <= grid.x(s.hi.x); ++cx)
        grid_[static_cast<std::size_t>(cy * kCells + cx)].push_back(static_cast<std::uint32_t>(j));
  }
  // The maximum stands for "compared with none yet", as no segment has that index.
  seen_.assign(n, std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < n; ++i) {
    Segment& s = segments_[i];
    if (!s.rect) continue;
    covers_.clear();
    for (int cy = grid.y(s.lo.y); cy <= grid.y(s.hi.y); ++cy)
      for (int cx = grid.x(s.lo.x); cx <= grid.x(s.hi.x); ++cx)
        for (std::uint32_t j : grid_[static_cast<std::size_t>(cy * kCells + cx)]) {
          // Only later segments can hide this one. `seen_` stops a cover that spans several cells
          // from being listed twice.
          if (j <= i || seen_[j] == i) continue;
          seen_[j] = i;
          const Segment& o = segments_[j];
          if (o.hi.x <= s.lo.x || o.lo.x >= s.hi.x || o.hi.y <= s.lo.y || o.lo.y >= s.hi.y) continue;
          covers_.push_back(j);
        }
    // A cover counts with its whole box even if it is cut in its turn: whatever hides part of it
    // is opaque as well.
    if (!covers_.empty()) cutOut(s, covers_);
  }
}

// Example: a 400 × 300 rectangle with a 200 × 200 cover at (100, 50) has edges 0, 50, 250 and 300.
// That leaves a 400 × 50 strip below, two 100 × 200 sides and a 400 × 50 strip above.
void UiMesh::cutOut(Segment& s, const std::vector<std::uint32_t>& covers) {
  // Bands between the covers' top and bottom edges; in each band the stretches no cover spans
  // stay visible. Equal stretches of neighbouring bands join, so a row behind its buttons
  // becomes a strip above, a strip below and the gaps between.
  edges_.assign({s.lo.y, s.hi.y});
  for (std::uint32_t j : covers) {
    edges_.push_back(std::clamp(segments_[j].lo.y, s.lo.y, s.hi.y));
    edges_.push_back(std::clamp(segments_[j].hi.y, s.lo.y, s.hi.y));
  }
  std::sort(edges_.begin(), edges_.end());
  // Without duplicates no band has zero height.
  edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());

  struct Piece {
    float x0, x1, y0, y1;
  };
  std::vector<Piece> done, open, next;
  for (std::size_t k = 0; k + 1 < edges_.size(); ++k) {
    const float ya = edges_[k], yb = edges_[k + 1];
    spans_.clear();
    for (std::uint32_t j : covers) {
      const Segment& o = segments_[j];
      // Every cover edge inside the rectangle is a band edge, so a cover spans a band fully or not
      // at all. Each span holds its left end in x and its right end in y.
      if (o.lo.y <= ya && o.hi.y >= yb)
        spans_.push_back({std::max(o.lo.x, s.lo.x), std::min(o.hi.x, s.hi.x)});
    }
    std::sort(spans_.begin(), spans_.end(), [](Vec2 a, Vec2 b) { return a.x < b.x; });
    next.clear();
    // Extends the piece from the band below when both ends agree, otherwise starts one. Exact
    // comparison works because the ends are copied from the same boxes, not computed.
    auto keep = [&](float x0, float x1) {
      for (auto it = open.begin(); it != open.end(); ++it)
        if (it->x0 == x0 && it->x1 == x1) {
          next.push_back({x0, x1, it->y0, yb});
          open.erase(it);
          return;
        }
      next.push_back({x0, x1, ya, yb});
    };
    float x = s.lo.x;
    for (Vec2 sp : spans_) {
      if (sp.x > x) keep(x, sp.x);
      // max, because a span may lie inside an earlier one: after 10..50, a span 30..40 must not
      // pull x back to 40.
      x = std::max(x, sp.y);
    }
    if (x < s.hi.x) keep(x, s.hi.x);
    // Pieces still in `open` found no match in this band, so they end at its lower edge.
    done.insert(done.end(), open.begin(), open.end());
    open.swap(next);
  }
  done.insert(done.end(), open.begin(), open.end());

  // On a software rasteriser each extra quad costs about as much as filling a 64 × 64 tile
  // (setting it up on the drawing thread, walking its edges): cut only where that pays.
  if (!done.empty()) {
    float visible = 0.0f;
    for (const Piece& p : done) visible += (p.x1 - p.x0) * (p.y1 - p.y0);
    const float saved = (s.hi.x - s.lo.x) * (s.hi.y - s.lo.y) - visible;
    // In the example above 40000 pixels are saved against 3 extra quads, 3 × 4096 = 12288, so the
    // cut is made. With nothing visible this test is skipped and the segment ends up with no
    // pieces.
    if (saved < static_cast<float>(done.size() - 1) * 4096.0f) return;
  }

  // The pieces take their texture coordinates and colour from the rectangle they are part of.
  const UiVertex a = vertices_[s.firstVertex], c = vertices_[s.firstVertex + 2];
  // Texture change per pixel; for a mirrored quad both differences keep their sign and the result
  // still fits. The two corners are copies because adding vertices below may move the array.
  const float du = (c.u - a.u) / (c.x - a.x), dv = (c.v - a.v) / (c.y - a.y);
  auto corner = [&](float x, float y) {
    return UiVertex{
        x, y, a.u + (x - a.x) * du, a.v + (y - a.y) * dv, {a.rgba[0], a.rgba[1], a.rgba[2], a.rgba[3]}};
  };
  // The old vertices and indices stay in place; `finish` simply does not copy those indices for a
  // cut segment.
  s.cut = true;
  s.firstPiece = static_cast<std::uint32_t>(pieces_.size());
  for (const Piece& p : done) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.push_back(corner(p.x0, p.y0));
    vertices_.push_back(corner(p.x1, p.y0));
    vertices_.push_back(corner(p.x1, p.y1));
    vertices_.push_back(corner(p.x0, p.y1));
    pieces_.insert(pieces_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  s.pieceCount = static_cast<std::uint32_t>(pieces_.size()) - s.firstPiece;
}

void UiMesh::finish() {
  if (finished_) return;
  finished_ = true;
  batches_.clear();
  if (segments_.empty()) return;
  // Goes first so that wholly covered segments take no part in the ordering.
  cullCovered();
  // A segment's depth: above every earlier segment it overlaps, one level higher when that one
  // draws with something else. Within a depth, segments of one kind go together. Earlier
  // segments are found through the grid.
  const std::size_t n = segments_.size();
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Segment& s : segments_) {
    lo = glm::min(lo, s.lo);
    hi = glm::max(hi, s.hi);
  }
  const Grid grid{lo, glm::max(hi - lo, Vec2(1.0f))};
  // The grid is refilled from scratch, this time with segments of every kind, each added as its
  // turn comes.
  for (auto& cell : grid_) cell.clear();
  grid_.resize(kCells * kCells);
  seen_.assign(n, std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < n; ++i) {
    Segment& s = segments_[i];
    if (s.cut && s.pieceCount == 0) continue;  // wholly covered: nothing to order
    int depth = 0;
    for (int cy = grid.y(s.lo.y); cy <= grid.y(s.hi.y); ++cy)
      for (int cx = grid.x(s.lo.x); cx <= grid.x(s.hi.x); ++cx) {
        std::vector<std::uint32_t>& cell = grid_[static_cast<std::size_t>(cy * kCells + cx)];
        for (std::uint32_t j : cell) {
          if (seen_[j] == i) continue;
          seen_[j] = i;
          const Segment& o = segments_[j];
          if (o.hi.x <= s.lo.x || o.lo.x >= s.hi.x || o.hi.y <= s.lo.y || o.lo.y >= s.hi.y) continue;
          // Two separate panels get depth 0 and the texts on them depth 1, so two calls can draw
          // all four. An overlap of the same kind stays at one depth, where the stable sort keeps
          // its order.
          depth = std::max(depth, o.depth + (sameKey(o.batch, s.batch) ? 0 : 1));
        }
        // Added only after the cell was searched, so a segment does not meet itself.
        cell.push_back(static_cast<std::uint32_t>(i));
      }
    s.depth = depth;
  }
  order_.clear();
  for (std::size_t i = 0; i < n; ++i)
    if (!segments_[i].cut || segments_[i].pieceCount > 0) order_.push_back(i);
  // Kinds in a fixed order within a depth: plain, then pictures, then glyphs, each by texture.
  auto rank = [this](std::size_t i) {
    // Covers every field of `sameKey`, so equal kinds end up side by side. The addresses merely
    // group; their order cannot change the picture, because segments of different kinds at one
    // depth do not overlap.
    const UiBatch& b = segments_[i].batch;
    return std::tuple(segments_[i].depth, static_cast<int>(b.paint), b.opaque,
                      reinterpret_cast<std::uintptr_t>(b.picture.get()),
                      reinterpret_cast<std::uintptr_t>(b.font.get()), b.exact);
  };
  std::stable_sort(order_.begin(), order_.end(),
                   [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });

  ordered_.clear();
  ordered_.reserve(indices_.size() + pieces_.size());
  for (std::size_t k : order_) {
    const Segment& s = segments_[k];
    // Compares with the previous batch only, so a run of one kind may continue into the next
    // depth.
    if (batches_.empty() || !sameKey(batches_.back(), s.batch)) {
      UiBatch b = s.batch;
      b.firstIndex = static_cast<std::uint32_t>(ordered_.size());
      b.indexCount = 0;
      batches_.push_back(std::move(b));
    }
    // `firstPiece` counts within `pieces_` and `firstIndex` within `indices_`, so list and range
    // must be chosen together.
    const std::vector<std::uint32_t>& from = s.cut ? pieces_ : indices_;
    const std::uint32_t first = s.cut ? s.firstPiece : s.batch.firstIndex;
    const std::uint32_t count = s.cut ? s.pieceCount : s.batch.indexCount;
    ordered_.insert(ordered_.end(), from.begin() + first, from.begin() + first + count);
    batches_.back().indexCount += count;
  }
  // From here the batches, not the segments, describe `indices_`. The old list stays in
  // `ordered_`, where its memory is reused.
  indices_.swap(ordered_);
}

}  // namespace engine
