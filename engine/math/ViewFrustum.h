#pragma once
// What a camera sees, as plain values: a view frustum built from a camera's placement and lens,
// world-space bounds of what renderers draw, and the ray from a camera through a screen point.
// The one frustum of the engine: drawing culls with it, the visibility notices and the
// physics' screen ray casts take it. Plain values, so it works headless.
//
// Screen points are in pixels with (0, 0) at the bottom-left corner and y up, as pointer
// positions are reported; the camera looks along its own +z with +y up (left-handed, y up).

#include <array>

#include "engine/math/Geometry.h"
#include "engine/math/Vec.h"

namespace engine {

struct ViewFrustum {
  // The camera's lens. Perspective cameras use the vertical field of view; orthographic ones
  // the half height of the view. Aspect is width / height.
  Vec3 position{0.0f};
  Quat rotation = identityRotation();
  bool orthographic = false;
  float fieldOfView = 60.0f;      // degrees, vertical, (0, 180)
  float orthographicSize = 5.0f;  // metres, half the view height
  float aspect = 16.0f / 9.0f;    // width / height, > 0
  float nearClip = 0.3f;          // metres, > 0
  float farClip = 1000.0f;        // metres, > nearClip
  unsigned cullingMask = ~0u;     // layers the camera sees (bit n = layer n)
  std::array<Plane, 6> planes{};  // left, right, bottom, top, near, far; filled by the makers

  static ViewFrustum perspective(const Vec3& position, const Quat& rotation, float fieldOfViewDegrees,
                                 float aspect, float nearClip, float farClip);
  static ViewFrustum makeOrthographic(const Vec3& position, const Quat& rotation, float orthographicSize,
                                      float aspect, float nearClip, float farClip);

  // True when any part of the box may be in view (conservative near the frustum's corners).
  bool intersects(const Bounds& bounds) const;
  bool contains(const Vec3& point) const;
  bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

  // Recomputes `planes` from the placement and lens (after changing a field by hand).
  void updatePlanes();
};

// The ray from the camera through a screen point: from the near plane for a perspective camera
// (through the eye), straight ahead from the point on the near plane for an orthographic one.
// A zero or negative screen size gives the ray through the view's centre.
Ray rayFromScreenPoint(const ViewFrustum& camera, Vec2 screenPoint, Vec2 screenSize);

}  // namespace engine
