/*
 * Turns a view-projection matrix into six inward-facing planes, then rejects a box or point as
 * soon as one plane has it wholly outside.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace engine {

Frustum Frustum::fromViewProjection(const Mat4& m) {
  // Rows of the matrix (glm is column-major: m[col][row]).
  auto row = [&m](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  Frustum f;
  f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
              row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (Vec4& p : f.planes) {
    const float len = glm::length(Vec3(p));
    // A zero normal is left alone, which avoids dividing by zero.
    if (len > 0.0f) p /= len;
  }
  return f;
}

bool Frustum::intersects(const Bounds& box) const {
  for (const Vec4& p : planes) {
    const Vec3 n(p);
    // Half-size along the normal: normal (1,0,0) and extents (2,1,1) give 2.
    const float reach = std::fabs(n.x) * box.extents.x + std::fabs(n.y) * box.extents.y + std::fabs(n.z) * box.extents.z;
    if (glm::dot(n, box.center) + p.w + reach < 0.0f) return false;
  }
  return true;
}

bool Frustum::contains(const Vec3& point) const {
  for (const Vec4& p : planes)
    if (glm::dot(Vec3(p), point) + p.w < 0.0f) return false;
  return true;
}

}  // namespace engine
