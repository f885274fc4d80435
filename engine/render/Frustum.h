#pragma once
// What a camera can see, as six planes: the test behind culling and behind the notice that an
// object left every camera's view. Plain data, so it works without a GPU.

#include <array>

#include "engine/math/Vec.h"
#include "engine/render/Bounds.h"

namespace engine {

struct Frustum {
  std::array<Vec4, 6> planes{};  // inside where dot(plane.xyz, p) + plane.w >= 0

  // From a camera's projection × view matrix (GL clip space, depth -1..1).
  static Frustum fromViewProjection(const Mat4& viewProjection);
  bool intersects(const Bounds& box) const;
  bool contains(const Vec3& point) const;
};

}  // namespace engine
