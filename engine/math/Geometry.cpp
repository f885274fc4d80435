/*
 * Tests, grows and transforms axis-aligned boxes.
 */
#include "engine/math/Geometry.h"

#include <cmath>

namespace engine {

bool Bounds::contains(const Vec3& p) const {
  const Vec3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::encapsulate(const Vec3& point) {
  *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
}

Bounds Bounds::transformed(const Mat4& m) const {
  const Vec3 c = Vec3(m * Vec4(center, 1.0f));
  Vec3 e{0.0f};
  // Absolute matrix entries sum each axis's largest reach: extents of 0.5 turned 45 degrees about
  // y give x = 0.5 * 0.707 * 2 = 0.707.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * extents[col];
  return {c, e};
}

}  // namespace engine
