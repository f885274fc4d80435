/*
 * Turns a camera's settings and pose into what drawing, culling and picking need. While enabled,
 * the camera is registered with the render system and with the visibility system, which asks it
 * for a frustum through a callback. Matrices, frustum and point conversions are computed afresh on
 * each call, and share one pixel rectangle, from which the aspect ratio comes.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Visibility.h"

namespace engine {

Camera::~Camera() {
  if (system_) system_->remove(*this);
}

void Camera::reflect(Reflector<Camera>& r) {
  r.field("fieldOfView", &Camera::fieldOfView)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .field("rect", &Camera::rect)
      .field("clearFlags", &Camera::clearFlags)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::main(World& world) {
  // Tagged objects whose camera is missing, disabled or inactive are passed over, so the result
  // can be null.
  for (Object* o : world.findObjectsWithTag("MainCamera"))
    if (Camera* c = o->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
  return nullptr;
}

void Camera::onEnable() {
  if (auto* s = engine().system<RenderSystem>()) s->add(*this);
  // What this camera sees decides which objects are told they left every camera's view.
  if (auto* vis = engine().system<Visibility>()) {
    // The callback holds `this`, so the camera must be removed from the visibility system before
    // it goes away; onDisable() does that.
    vis->addCamera(*this, [this](ViewFrustum& out) {
      out = viewFrustum();
      return true;
    });
  }
}

void Camera::onDisable() {
  if (system_) system_->remove(*this);
  if (auto* vis = engine().system<Visibility>()) vis->removeCamera(*this);
}

ViewFrustum Camera::viewFrustum() const {
  const Transform& t = transform();
  // The same clamps as in projectionMatrix(): change both together, or objects would be culled
  // against another volume than the one drawn. They keep near above zero and far beyond near, so
  // the projection never divides by zero.
  const float nearZ = std::max(nearClipPlane, 1e-4f);
  const float farZ = std::max(farClipPlane, nearZ + 1e-3f);
  ViewFrustum f =
      orthographic ? ViewFrustum::makeOrthographic(t.position(), t.rotation(),
                                                   std::max(orthographicSize, 1e-4f), aspect(), nearZ, farZ)
                   : ViewFrustum::perspective(t.position(), t.rotation(),
                                              std::clamp(fieldOfView, 1e-2f, 179.0f), aspect(), nearZ, farZ);
  f.cullingMask = cullingMask;
  return f;
}

void Camera::setTargetSize(int width, int height) {
  targetWidth_ = std::max(width, 1);
  targetHeight_ = std::max(height, 1);
}

// Until setTargetSize() is called the size is 0, and the input system's screen size is used.
int Camera::screenWidth() const { return targetWidth_ > 0 ? targetWidth_ : input().screenWidth(); }
int Camera::screenHeight() const { return targetHeight_ > 0 ? targetHeight_ : input().screenHeight(); }

Vec4 Camera::pixelRect() const {
  const auto w = static_cast<float>(screenWidth()), h = static_cast<float>(screenHeight());
  const Vec2 lo = glm::clamp(Vec2(rect.x, rect.y), Vec2(0.0f), Vec2(1.0f));
  // Clamps the far corner, not the size, so a rect hanging over the edge is cut off: (0.5, 0, 1,
  // 1) on 800 × 600 gives x 400 and width 400.
  const Vec2 hi = glm::clamp(Vec2(rect.x + rect.z, rect.y + rect.w), Vec2(0.0f), Vec2(1.0f));
  // At least one pixel each way, so that aspect() cannot divide by zero.
  return {lo.x * w, lo.y * h, std::max((hi.x - lo.x) * w, 1.0f), std::max((hi.y - lo.y) * h, 1.0f)};
}

float Camera::aspect() const {
  const Vec4 r = pixelRect();
  return r.z / r.w;
}

Mat4 Camera::viewMatrix() const {
  // Scale on the camera's object never stretches the view.
  const Transform& t = transform();
  // Built from position and rotation alone, then inverted to go from world to camera space.
  return glm::inverse(glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
}

Mat4 Camera::projectionMatrix() const {
  const float nearZ = std::max(nearClipPlane, 1e-4f);
  const float farZ = std::max(farClipPlane, nearZ + 1e-3f);
  if (orthographic) {
    // The orthographic size is half the view's height; the width follows from the aspect.
    const float h = std::max(orthographicSize, 1e-4f), w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearZ, farZ);
  }
  const float fov = std::clamp(fieldOfView, 1e-2f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearZ, farZ);
}

Ray Camera::screenPointToRay(Vec2 p) const {
  const Vec4 r = pixelRect();
  // Maps the rectangle to -1..1: in an 800 × 600 view at the origin, pixel (400, 300) becomes (0,
  // 0).
  const Vec2 ndc = (p - Vec2(r.x, r.y)) / Vec2(r.z, r.w) * 2.0f - 1.0f;
  const Mat4 inv = glm::inverse(viewProjection());
  Vec4 nearPoint = inv * Vec4(ndc, -1.0f, 1.0f);
  Vec4 farPoint = inv * Vec4(ndc, 1.0f, 1.0f);
  // Undoes the perspective: only after dividing by w are these world positions. The ray therefore
  // starts on the near plane, not at the camera.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {Vec3(nearPoint), glm::normalize(Vec3(farPoint - nearPoint))};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
  const Vec4 r = pixelRect();
  const Vec4 view = viewMatrix() * Vec4(world, 1.0f);
  Vec4 clip = projectionMatrix() * view;
  // In perspective, w is 0 for a point level with the camera, and the division would blow up.
  if (std::fabs(clip.w) < 1e-6f) clip.w = 1e-6f;
  const Vec2 ndc = Vec2(clip) / clip.w;
  // The third value is the depth along the view in world units; it is negative behind the camera,
  // where a perspective x and y come out mirrored, so callers should check it first.
  return {r.x + (ndc.x + 1.0f) * 0.5f * r.z, r.y + (ndc.y + 1.0f) * 0.5f * r.w, view.z};
}

}  // namespace engine
