#pragma once
// Plane geometry of the interface: axis-aligned rectangles and 2D affine placements.
// Screen space is pixels with the origin at the bottom-left corner, as Input gives points.

#include "engine/math/Vec.h"

namespace engine {

struct Rect {
  float x = 0.0f;  // left edge
  float y = 0.0f;  // bottom edge
  float width = 0.0f;
  float height = 0.0f;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where one of the nine reference points of a box sits; texts align by it.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// 0 (left) .. 1 (right) and 0 (bottom) .. 1 (top) of an anchor.
Vec2 anchorFraction(TextAnchor anchor);

// p' = (a c) p + (tx)
//      (b d)     (ty)
struct Affine2 {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 rotation(float degrees);

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  // False when the placement squashes everything flat (a scale of 0): no point maps back.
  bool inverse(Affine2& out) const;
  bool axisAligned() const { return b == 0.0f && c == 0.0f; }
  // The scale along x, which a text uses to pick its pixel size.
  float scaleX() const;
  friend Affine2 operator*(const Affine2& l, const Affine2& r);
};

}  // namespace engine
