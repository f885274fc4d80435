/*
 * Moves and grows axis-aligned boxes.
 */
#include "engine/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::transformed(const Mat4& m) const {
  const Vec3 c = Vec3(m * Vec4(center, 1.0f));
  Vec3 e{0.0f};
  // Absolute values make the box enclose the rotated one: extents (1, 1, 1) turned 45 degrees
  // about z become about (1.41, 1.41, 1).
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) e[row] += std::fabs(m[col][row]) * extents[col];
  return {c, e};
}

void Bounds::encapsulate(const Vec3& point) {
  *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
}

}  // namespace engine
