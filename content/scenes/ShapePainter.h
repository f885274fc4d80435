#pragma once
// Paints pictures from shapes given as signed distances (pixels, negative inside): each shape
// covers a pixel by how far its edge lies from the pixel's centre, so edges are smooth at the
// picture's own size and any size it is drawn at near it. Coordinates are pixels with y up,
// (0, 0) at the bottom-left corner, as textures hold their rows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/render/Texture.h"

namespace content::ui {

using Distance = std::function<float(engine::Vec2)>;

namespace shape {
Distance circle(engine::Vec2 centre, float radius);
Distance ring(engine::Vec2 centre, float radius, float width);
// A box of half size `half` whose corners are rounded by `radius`.
Distance box(engine::Vec2 centre, engine::Vec2 half, float radius = 0.0f);
// A line from a to b, `radius` thick on each side, with round ends.
Distance segment(engine::Vec2 a, engine::Vec2 b, float radius);
// A polyline of round-ended segments.
Distance stroke(std::vector<engine::Vec2> points, float radius);
// A closed polygon (any winding), grown by `radius` with round corners.
Distance polygon(std::vector<engine::Vec2> points, float radius = 0.0f);
Distance unite(Distance a, Distance b);
Distance subtract(Distance a, Distance b);
Distance intersect(Distance a, Distance b);
Distance grow(Distance a, float by);
Distance move(Distance a, engine::Vec2 by);
}  // namespace shape

class ShapePainter {
 public:
  ShapePainter(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // `shape` painted over what is there in `color`.
  void fill(const Distance& shape, engine::Color color);
  // The same with a colour per pixel.
  void fill(const Distance& shape, const std::function<engine::Color(engine::Vec2)>& color);
  // `shape` in `color` with an outline `outline` pixels wide round it in `outlineColor`.
  void outlined(const Distance& shape, engine::Color color, float outline, engine::Color outlineColor);
  // Only pixels inside `bounds` (min, max corners) are visited: a speed-up for small shapes on
  // large pictures.
  void fillWithin(const Distance& shape, engine::Color color, engine::Vec2 lo, engine::Vec2 hi);
  void fillWithin(const Distance& shape, const std::function<engine::Color(engine::Vec2)>& color,
                  engine::Vec2 lo, engine::Vec2 hi);

  engine::Color at(int x, int y) const;
  std::shared_ptr<engine::Texture> finish(std::string name) const;

 private:
  void blend(int x, int y, engine::Color c, float coverage);

  int width_, height_;
  std::vector<engine::Color> pixels_;  // bottom row first
};

}  // namespace content::ui
