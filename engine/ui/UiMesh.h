#pragma once
// One frame's interface geometry, in screen pixels: coloured triangles that are plain, take a
// sprite's colours or a glyph atlas's coverage. Runs of triangles that share the same sprite and
// the same atlas form one batch, one draw call; plain triangles join any batch.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Texture;
class Font;

enum class UiPaint : std::uint8_t { Plain = 0, Picture = 1, Glyph = 2 };

struct UiVertex {
  float x, y;        // pixels, origin bottom-left
  float u, v;        // 0..1 of the sprite or the atlas
  std::uint8_t rgba[4];
  float paint;       // UiPaint, as the shader reads it
};

struct UiBatch {
  std::shared_ptr<const Texture> sprite;  // the picture of its Picture triangles
  std::shared_ptr<const Font> font;      // the atlas of its Glyph triangles
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

class UiMesh {
 public:
  void clear();

  // A quad of `local` (own units) mapped by `toScreen`; `uv` spans the same corners.
  void quad(const Affine2& toScreen, const Rect& local, const Rect& uv, Color color, UiPaint paint,
            const std::shared_ptr<const Texture>& sprite = nullptr, const std::shared_ptr<const Font>& font = nullptr);
  // A convex polygon given as a fan around points[0] (radial fills).
  void fan(const Affine2& toScreen, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, Color color,
           UiPaint paint, const std::shared_ptr<const Texture>& sprite);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<UiBatch>& batches() const { return batches_; }
  bool empty() const { return indices_.empty(); }

 private:
  UiBatch& batchFor(UiPaint paint, const std::shared_ptr<const Texture>& sprite, const std::shared_ptr<const Font>& font);
  static UiVertex vertex(Vec2 p, Vec2 uv, const std::uint8_t rgba[4], UiPaint paint);

  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiBatch> batches_;
};

}  // namespace engine
