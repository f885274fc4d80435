#pragma once
// Small rules shared by the physics scene's sources: broad-phase masks, scale comparison,
// placements. Only engine/physics sources include this header.

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsScene.h"

namespace engine::detail {

inline constexpr int kMaskAll = -1;
inline constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
inline constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger | kGroupBodyTrigger;
inline constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;

inline float maxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Scales read back through the parent chain wobble in the last bits: only a real change counts.
inline bool scaleChanged(const Vec3& now, const Vec3& built) {
  if (now == built) return false;
  const Vec3 d = glm::abs(now - built);
  return d.x + d.y + d.z > 1e-5f * (1.0f + glm::dot(glm::abs(built), Vec3(1.0f)));
}

inline bool isStaticOnly(const ColliderShape& s) {
  return s.kind == ColliderShape::Kind::Mesh || s.kind == ColliderShape::Kind::Plane;
}

inline btTransform poseOf(const Transform& t) { return btTransform(toBt(t.rotation()), toBt(t.position())); }

}  // namespace engine::detail
