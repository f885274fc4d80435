/*
 * Builds a camera's six culling planes from its placement and lens, tests boxes and points against
 * them, and turns a screen point into a world ray. The plane normals point into the view, so a
 * distance of zero or more is the inner side. Both makers fill the fields and then call
 * updatePlanes. The tests read only the planes, so a field changed by hand reaches them after
 * another updatePlanes, while rayFromScreenPoint reads the fields directly.
 */
#include "engine/math/ViewFrustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewFrustum ViewFrustum::perspective(const Vec3& position, const Quat& rotation, float fieldOfViewDegrees,
                                     float aspect, float nearClip, float farClip) {
  ViewFrustum f;
  f.position = position;
  f.rotation = rotation;
  f.orthographic = false;
  f.fieldOfView = fieldOfViewDegrees;
  f.aspect = aspect;
  f.nearClip = nearClip;
  f.farClip = farClip;
  f.updatePlanes();
  return f;
}

ViewFrustum ViewFrustum::makeOrthographic(const Vec3& position, const Quat& rotation, float orthographicSize,
                                          float aspect, float nearClip, float farClip) {
  ViewFrustum f;
  f.position = position;
  f.rotation = rotation;
  f.orthographic = true;
  f.orthographicSize = orthographicSize;
  f.aspect = aspect;
  f.nearClip = nearClip;
  f.farClip = farClip;
  f.updatePlanes();
  return f;
}

namespace {

// Lens values a camera could hand over broken (a zero-height window, a zero field of view):
// kept inside the ranges where the planes are still well defined.
float safeAspect(float a) { return std::isfinite(a) && a > 1e-4f ? a : 1.0f; }
float safeFov(float degrees) { return std::clamp(std::isfinite(degrees) ? degrees : 60.0f, 0.01f, 179.0f); }

}  // namespace

void ViewFrustum::updatePlanes() {
  const Vec3 right = rotation * axis::right;
  const Vec3 up = rotation * axis::up;
  const Vec3 fwd = rotation * axis::forward;
  const float aspectOk = safeAspect(aspect);
  // Solves n . p + d = 0 for a plane through the camera position; a positive offset then moves it
  // outwards, against its normal, and a negative one inwards, as for the near plane.
  auto through = [&](const Vec3& n, float offset) { return Plane{n, -glm::dot(n, position) + offset}; };
  if (orthographic) {
    const float h = std::max(0.0f, orthographicSize);
    const float w = h * aspectOk;
    planes[0] = through(right, w);
    planes[1] = through(-right, w);
    planes[2] = through(up, h);
    planes[3] = through(-up, h);
  } else {
    const float b = glm::radians(safeFov(fieldOfView)) * 0.5f;
    // The horizontal half angle follows from the vertical one through the tangent: 60 degrees at
    // 16:9 gives atan(0.577 * 1.778), about 45.7 degrees, not 30 * 1.778.
    const float a = std::atan(std::tan(b) * aspectOk);
    planes[0] = through(glm::normalize(right * std::cos(a) + fwd * std::sin(a)), 0.0f);
    planes[1] = through(glm::normalize(-right * std::cos(a) + fwd * std::sin(a)), 0.0f);
    planes[2] = through(glm::normalize(up * std::cos(b) + fwd * std::sin(b)), 0.0f);
    planes[3] = through(glm::normalize(-up * std::cos(b) + fwd * std::sin(b)), 0.0f);
  }
  planes[4] = through(fwd, -nearClip);
  planes[5] = through(-fwd, farClip);
}

bool ViewFrustum::intersects(const Bounds& bounds) const {
  for (const Plane& p : planes) {
    // The box's half size measured along the normal; the box is out only if even its corner
    // farthest inwards lies behind the plane.
    const float reach = glm::dot(bounds.extents, glm::abs(p.normal));
    if (p.distance(bounds.center) + reach < 0.0f) return false;
  }
  return true;
}

bool ViewFrustum::contains(const Vec3& point) const {
  return std::all_of(planes.begin(), planes.end(), [&](const Plane& p) { return p.distance(point) >= 0.0f; });
}

Ray rayFromScreenPoint(const ViewFrustum& camera, Vec2 screenPoint, Vec2 screenSize) {
  Vec2 ndc(0.0f);
  // Maps pixels to -1..1 on each axis: x = 480 of 1920 becomes -0.5.
  if (screenSize.x > 0.0f && screenSize.y > 0.0f) ndc = screenPoint / screenSize * 2.0f - Vec2(1.0f);
  const float aspect = safeAspect(camera.aspect);
  Ray ray;
  if (camera.orthographic) {
    const float h = camera.orthographicSize;
    ray.origin = camera.position + camera.rotation * Vec3(ndc.x * h * aspect, ndc.y * h, camera.nearClip);
    ray.direction = camera.rotation * axis::forward;
  } else {
    const float t = std::tan(glm::radians(safeFov(camera.fieldOfView)) * 0.5f);
    // With z at 1, scaling by nearClip lands exactly on the near plane, so normalising has to wait
    // until the direction is taken.
    const Vec3 local(ndc.x * t * aspect, ndc.y * t, 1.0f);
    ray.origin = camera.position + camera.rotation * (local * camera.nearClip);
    ray.direction = glm::normalize(camera.rotation * local);
  }
  return ray;
}

}  // namespace engine
