#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace engine {

namespace {
void toBytes(Color c, std::uint8_t out[4]) {
  out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
  out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
  out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
  out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
}
bool sameKey(const UiBatch& a, const UiBatch& b) {
  return a.paint == b.paint && a.picture == b.picture && a.font == b.font;
}
}  // namespace

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  segments_.clear();
  batches_.clear();
  segmentGroup_ = -1;
  finished_ = false;
}

UiMesh::Segment& UiMesh::segmentFor(UiPaint paint, const std::shared_ptr<const Texture>& picture,
                                    const std::shared_ptr<const Font>& font) {
  UiBatch key;
  key.paint = paint;
  if (paint == UiPaint::Picture) key.picture = picture;
  if (paint == UiPaint::Glyph) key.font = font;
  if (!segments_.empty() && segmentGroup_ == group_ && sameKey(segments_.back().batch, key)) return segments_.back();
  finished_ = false;
  key.firstIndex = static_cast<std::uint32_t>(indices_.size());
  segments_.push_back(Segment{std::move(key), Vec2(1e30f), Vec2(-1e30f), 0});
  segmentGroup_ = group_;
  return segments_.back();
}

void UiMesh::grow(Segment& s, Vec2 p) {
  s.lo = glm::min(s.lo, p);
  s.hi = glm::max(s.hi, p);
}

void UiMesh::quad(const Affine2& m, const Rect& local, const Rect& uv, Color color, UiPaint paint,
                  const std::shared_ptr<const Texture>& picture, const std::shared_ptr<const Font>& font) {
  if (color.a <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
  Segment& seg = segmentFor(paint, picture, font);
  std::uint8_t rgba[4];
  toBytes(color, rgba);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  const Vec2 p[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
  const Vec2 t[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back(UiVertex{p[i].x, p[i].y, t[i].x, t[i].y, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    grow(seg, p[i]);
  }
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  seg.batch.indexCount += 6;
}

void UiMesh::fan(const Affine2& m, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color,
                 UiPaint paint, const std::shared_ptr<const Texture>& picture) {
  if (color.a <= 0.0f || points.size() < 3 || uvs.size() != points.size()) return;
  Segment& seg = segmentFor(paint, picture, nullptr);
  std::uint8_t rgba[4];
  toBytes(color, rgba);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Vec2 p = m.apply(points[i]);
    vertices_.push_back(UiVertex{p.x, p.y, uvs[i].x, uvs[i].y, {rgba[0], rgba[1], rgba[2], rgba[3]}});
    grow(seg, p);
  }
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    seg.batch.indexCount += 3;
  }
}

void UiMesh::finish() {
  if (finished_) return;
  finished_ = true;
  batches_.clear();
  if (segments_.empty()) return;
  // A segment's depth: above every earlier segment it overlaps, one level higher when that one
  // draws with something else. Within a depth, segments of one kind go together. Earlier
  // segments are found through a coarse grid of the screen, so a big menu does not compare
  // every pair.
  const std::size_t n = segments_.size();
  Vec2 lo(1e30f), hi(-1e30f);
  for (const Segment& s : segments_) {
    lo = glm::min(lo, s.lo);
    hi = glm::max(hi, s.hi);
  }
  constexpr int kCells = 16;
  const Vec2 extent = glm::max(hi - lo, Vec2(1.0f));
  auto cellOf = [&](float v, float origin, float size) {
    return std::clamp(static_cast<int>((v - origin) / size * kCells), 0, kCells - 1);
  };
  for (auto& cell : grid_) cell.clear();
  grid_.resize(kCells * kCells);
  seen_.assign(n, std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < n; ++i) {
    Segment& s = segments_[i];
    const int x0 = cellOf(s.lo.x, lo.x, extent.x), x1 = cellOf(s.hi.x, lo.x, extent.x);
    const int y0 = cellOf(s.lo.y, lo.y, extent.y), y1 = cellOf(s.hi.y, lo.y, extent.y);
    int depth = 0;
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) {
        std::vector<std::uint32_t>& cell = grid_[static_cast<std::size_t>(cy * kCells + cx)];
        for (std::uint32_t j : cell) {
          if (seen_[j] == i) continue;
          seen_[j] = i;
          const Segment& o = segments_[j];
          if (o.hi.x <= s.lo.x || o.lo.x >= s.hi.x || o.hi.y <= s.lo.y || o.lo.y >= s.hi.y) continue;
          depth = std::max(depth, o.depth + (sameKey(o.batch, s.batch) ? 0 : 1));
        }
        cell.push_back(static_cast<std::uint32_t>(i));
      }
    s.depth = depth;
  }
  order_.resize(n);
  for (std::size_t i = 0; i < n; ++i) order_[i] = i;
  // Kinds in a fixed order within a depth: plain, then pictures, then glyphs, each by texture.
  auto rank = [this](std::size_t i) {
    const UiBatch& b = segments_[i].batch;
    return std::tuple(segments_[i].depth, static_cast<int>(b.paint), reinterpret_cast<std::uintptr_t>(b.picture.get()),
                      reinterpret_cast<std::uintptr_t>(b.font.get()));
  };
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });

  ordered_.clear();
  ordered_.reserve(indices_.size());
  for (std::size_t k : order_) {
    const Segment& s = segments_[k];
    if (batches_.empty() || !sameKey(batches_.back(), s.batch)) {
      UiBatch b = s.batch;
      b.firstIndex = static_cast<std::uint32_t>(ordered_.size());
      b.indexCount = 0;
      batches_.push_back(std::move(b));
    }
    ordered_.insert(ordered_.end(), indices_.begin() + s.batch.firstIndex,
                    indices_.begin() + s.batch.firstIndex + s.batch.indexCount);
    batches_.back().indexCount += s.batch.indexCount;
  }
  indices_.swap(ordered_);
}

}  // namespace engine
