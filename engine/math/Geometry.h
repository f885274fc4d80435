#pragma once
// Plain geometric values shared by drawing and physics: boxes, rays and planes in world space.

#include "engine/math/Vec.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
  Vec3 center{0.0f};   // metres
  Vec3 extents{0.0f};  // half the size along each axis, metres, >= 0

  static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool contains(const Vec3& point) const;
  void encapsulate(const Vec3& point);
  // The box that holds this one after `m` moved, turned and scaled it.
  Bounds transformed(const Mat4& m) const;
};

// A half-line: points origin + direction * t for t >= 0.
struct Ray {
  Vec3 origin{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

// A plane n . p + d = 0; its normal points to the side it calls inside.
struct Plane {
  Vec3 normal{0.0f, 1.0f, 0.0f};
  float d = 0.0f;
  float distance(const Vec3& p) const { return glm::dot(normal, p) + d; }
};

}  // namespace engine
