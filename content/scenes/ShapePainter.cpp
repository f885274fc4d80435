/*
 * Draws antialiased pictures in memory and hands them over as textures. The shape functions return
 * closures that capture their arguments by value, so shapes can be nested freely and kept after
 * their parts are gone. Fills ask the closure for a distance at each visited pixel, turn it into
 * coverage and blend the colour into the painter's float pixels. Later fills lie over earlier
 * ones, so call order is layer order, and finish() converts the result to bytes.
 */
#include "content/scenes/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content::ui {

using engine::Color;
using engine::Vec2;

namespace shape {

Distance circle(Vec2 centre, float radius) {
  return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

Distance ring(Vec2 centre, float radius, float width) {
  return [=](Vec2 p) { return std::fabs(glm::length(p - centre) - radius) - width * 0.5f; };
}

// The radius is cut out of the half size, so rounding leaves the outer size unchanged. With half
// {10, 5} and radius 2, the centre gives q = (-8, -3), hence 0 - 3 - 2 = -5, the depth to the
// nearest side.
Distance box(Vec2 centre, Vec2 half, float radius) {
  return [=](Vec2 p) {
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
  };
}

namespace {
float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 pa = p - a, ba = b - a;
  const float len = glm::dot(ba, ba);
  // Clamping stops the projection at the ends, which makes them round: from (0,0)-(10,0), point
  // (13,4) gives 1.3, held to 1, and distance 5. Coinciding ends give 0, so the segment acts as a
  // dot.
  const float h = len > 0.0f ? std::clamp(glm::dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * h);
}
}  // namespace

Distance segment(Vec2 a, Vec2 b, float radius) {
  return [=](Vec2 p) { return segmentDistance(p, a, b) - radius; };
}

// One point paints a disc; an empty list stays about 1e9 away and paints nothing.
Distance stroke(std::vector<Vec2> points, float radius) {
  return [points = std::move(points), radius](Vec2 p) {
    float d = 1e9f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      d = std::min(d, segmentDistance(p, points[i], points[i + 1]));
    if (points.size() == 1) d = glm::length(p - points[0]);
    return d - radius;
  };
}

Distance polygon(std::vector<Vec2> points, float radius) {
  return [points = std::move(points), radius](Vec2 p) {
    if (points.empty()) return 1e9f;
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec2 a = points[j], b = points[i];
      d = std::min(d, segmentDistance(p, a, b));
      // Each edge crossed to the right of p flips `inside`, so the winding doesn't matter. The
      // first test rejects horizontal edges, which keeps the division from meeting a zero height.
      if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return (inside ? -d : d) - radius;
  };
}

Distance unite(Distance a, Distance b) {
  return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
// Negating b swaps its inside and outside, so what remains is in a and out of b.
Distance subtract(Distance a, Distance b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
Distance intersect(Distance a, Distance b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
Distance grow(Distance a, float by) {
  return [=](Vec2 p) { return a(p) - by; };
}
// The query point moves backwards instead of the shape: after a move by (5,0), a question at (5,0)
// is answered from (0,0).
Distance move(Distance a, Vec2 by) {
  return [=](Vec2 p) { return a(p - by); };
}

}  // namespace shape

ShapePainter::ShapePainter(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color::clear()) {}

// Takes x and y unchecked, so callers must clip first, as fillWithin does. Dividing by the
// combined alpha keeps edge colours pure: red at coverage 0.5 over clear stays full red with alpha
// 0.5.
void ShapePainter::blend(int x, int y, Color c, float coverage) {
  // Straight (not premultiplied) alpha, "over".
  Color& d =
      pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0.0f) return;
  const float out = a + d.a * (1.0f - a);
  auto mix = [&](float s, float t) { return (s * a + t * d.a * (1.0f - a)) / out; };
  d = Color{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), out};
}

void ShapePainter::fillWithin(const Distance& shape, Color color, Vec2 lo, Vec2 hi) {
  fillWithin(
      shape, [color](Vec2) { return color; }, lo, hi);
}

void ShapePainter::fillWithin(const Distance& shape, const std::function<Color(Vec2)>& color, Vec2 lo,
                              Vec2 hi) {
  // Rounding outwards keeps partly covered edge pixels, and clipping to the picture leaves an
  // empty loop for bounds wholly outside it.
  const int x0 = std::max(0, static_cast<int>(std::floor(lo.x))),
            y0 = std::max(0, static_cast<int>(std::floor(lo.y)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(hi.x)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(hi.y)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // An edge through the pixel's centre covers half; half a pixel further in covers it fully,
      // half a pixel out not at all.
      const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      if (coverage > 0.0f) blend(x, y, color(p), coverage);
    }
}

void ShapePainter::fill(const Distance& shape, Color color) {
  fillWithin(shape, color, {0.0f, 0.0f}, {static_cast<float>(width_), static_cast<float>(height_)});
}

void ShapePainter::fill(const Distance& shape, const std::function<Color(Vec2)>& color) {
  fillWithin(shape, color, {0.0f, 0.0f}, {static_cast<float>(width_), static_cast<float>(height_)});
}

// The grown shape is filled whole, not as a ring, so a translucent `color` lets the outline colour
// show through.
void ShapePainter::outlined(const Distance& shape, Color color, float outline, Color outlineColor) {
  fill(shape::grow(shape, outline), outlineColor);
  fill(shape, color);
}

Color ShapePainter::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

std::shared_ptr<engine::Texture> ShapePainter::finish(std::string name) const {
  auto texture = std::make_shared<engine::Texture>(width_, height_, Color::clear());
  texture->name = std::move(name);
  texture->wrap = engine::TextureWrap::Clamp;
  auto& bytes = texture->mutableBytes();
  // Clamping comes before the conversion because a value past 1 would wrap in a byte; 0.5 becomes
  // 128.
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Color& c = pixels_[i];
    bytes[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255.0f));
    bytes[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255.0f));
    bytes[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255.0f));
    bytes[i * 4 + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
  }
  return texture;
}

}  // namespace content::ui
