/*
 * Maps text anchors to box fractions and does the arithmetic of 2D affine transforms, whose x axis
 * maps to (a, b), y axis to (c, d) and origin to (tx, ty).
 */
#include "engine/ui/UiGeometry.h"

#include <cmath>

namespace engine {

// Needs anchors numbered row by row from the top left: 5 gives column 2 and row 1, so (1, 0.5).
Vec2 anchorFraction(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  const float fx = static_cast<float>(i % 3) * 0.5f;
  const float fy = 1.0f - static_cast<float>(i / 3) * 0.5f;
  return {fx, fy};
}

Affine2 Affine2::rotation(float degrees) {
  const float r = glm::radians(degrees);
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

// On failure `out` is left untouched. It must be another object, since its fields are written
// while this one's are still read.
bool Affine2::inverse(Affine2& out) const {
  const float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1.0f / det;
  out.a = d * inv;
  out.b = -b * inv;
  out.c = -c * inv;
  out.d = a * inv;
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

float Affine2::scaleX() const { return std::sqrt(a * a + b * b); }

// The right operand applies first, then the left.
Affine2 operator*(const Affine2& l, const Affine2& r) {
  Affine2 o;
  o.a = l.a * r.a + l.c * r.b;
  o.b = l.b * r.a + l.d * r.b;
  o.c = l.a * r.c + l.c * r.d;
  o.d = l.b * r.c + l.d * r.d;
  o.tx = l.a * r.tx + l.c * r.ty + l.tx;
  o.ty = l.b * r.tx + l.d * r.ty + l.ty;
  return o;
}

}  // namespace engine
