#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void toBytes(Color c, std::uint8_t out[4]) {
  out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
  out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
  out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
  out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

void UiMesh::clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

UiVertex UiMesh::vertex(Vec2 p, Vec2 uv, const std::uint8_t rgba[4], UiPaint paint) {
  return UiVertex{p.x, p.y, uv.x, uv.y, {rgba[0], rgba[1], rgba[2], rgba[3]}, static_cast<float>(paint)};
}

UiBatch& UiMesh::batchFor(UiPaint paint, const std::shared_ptr<const Texture>& sprite,
                          const std::shared_ptr<const Font>& font) {
  if (!batches_.empty()) {
    UiBatch& last = batches_.back();
    const bool spriteFits = paint != UiPaint::Picture || !last.sprite || last.sprite == sprite;
    const bool fontFits = paint != UiPaint::Glyph || !last.font || last.font == font;
    if (spriteFits && fontFits) {
      if (paint == UiPaint::Picture && !last.sprite) last.sprite = sprite;
      if (paint == UiPaint::Glyph && !last.font) last.font = font;
      return last;
    }
  }
  UiBatch b;
  b.firstIndex = static_cast<std::uint32_t>(indices_.size());
  if (paint == UiPaint::Picture) b.sprite = sprite;
  if (paint == UiPaint::Glyph) b.font = font;
  batches_.push_back(b);
  return batches_.back();
}

void UiMesh::quad(const Affine2& m, const Rect& local, const Rect& uv, Color color, UiPaint paint,
                  const std::shared_ptr<const Texture>& sprite, const std::shared_ptr<const Font>& font) {
  if (color.a <= 0.0f || local.width <= 0.0f || local.height <= 0.0f) return;
  UiBatch& batch = batchFor(paint, sprite, font);
  std::uint8_t rgba[4];
  toBytes(color, rgba);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  const float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  vertices_.push_back(vertex(m.apply({x0, y0}), {u0, v0}, rgba, paint));
  vertices_.push_back(vertex(m.apply({x1, y0}), {u1, v0}, rgba, paint));
  vertices_.push_back(vertex(m.apply({x1, y1}), {u1, v1}, rgba, paint));
  vertices_.push_back(vertex(m.apply({x0, y1}), {u0, v1}, rgba, paint));
  const std::uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), idx, idx + 6);
  batch.indexCount += 6;
}

void UiMesh::fan(const Affine2& m, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color,
                 UiPaint paint, const std::shared_ptr<const Texture>& sprite) {
  if (color.a <= 0.0f || points.size() < 3 || uvs.size() != points.size()) return;
  UiBatch& batch = batchFor(paint, sprite, nullptr);
  std::uint8_t rgba[4];
  toBytes(color, rgba);
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  for (std::size_t i = 0; i < points.size(); ++i) vertices_.push_back(vertex(m.apply(points[i]), uvs[i], rgba, paint));
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices_.insert(indices_.end(), {base, base + i, base + i + 1});
    batch.indexCount += 3;
  }
}

}  // namespace engine
