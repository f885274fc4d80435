#pragma once
// An axis-aligned box: what a mesh occupies, and what a renderer occupies in the world.

#include "engine/math/Vec.h"

namespace engine {

struct Bounds {
  Vec3 center{0.0f};   // metres
  Vec3 extents{0.0f};  // half the size along each axis, metres

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // The box that holds this one after `m` moved, turned and scaled it.
  Bounds transformed(const Mat4& m) const;
  void encapsulate(const Vec3& point);
};

}  // namespace engine
