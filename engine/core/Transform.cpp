/*
 * Computes placements in a tree of transforms: each stores only local values, and world position,
 * rotation, scale and matrices are worked out through the parents on every call, uncached. World
 * setters convert back into the parent's space and store the local result. A change raises
 * ownVersion_, by one in touch or by a larger jump in setParent, and marks the subtree stale, so
 * version() adds up the chain again only when asked.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"

namespace engine {

Transform* Transform::child(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// A transform counts as a child of itself here, which lets setParent refuse itself as the new
// parent with the same test.
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Each step takes the first child with that name and does not go back to try a namesake. Empty
// steps are skipped, so "/Hips//Spine" equals "Hips/Spine", and an empty path gives this
// transform.
Transform* Transform::find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* c : current->children_) {
      if (c->object().name() == step) {
        next = c;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

void Transform::detachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorldPlacement) {
  if (newParent == parent_) return;
  if (newParent && newParent->isChildOf(*this)) return;  // would make a cycle
  // World values are read while the old parent is still attached; after detachFromParent they
  // would be computed without it.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  const bool wasActive = object().activeInHierarchy();
  // An own count of 2 under a parent's 5 reports 7. Made a root, the transform would fall back to
  // 2, but the jump below takes it to at least 10.
  const unsigned long long before = version();
  detachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPlacement) {
    setPosition(worldPos);
    setRotation(worldRot);
    // Scale has no world setter, so the parent's share is divided out per axis: world 6 under a
    // parent of 2 gives local 3. A zero parent axis gives 0 instead of a division by zero.
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
    localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f);
  }
  // Jump past every version the old chain could report, so a watcher never sees a repeat.
  ownVersion_ += before + 1;
  markVersionStale();
  object().hierarchyChanged(wasActive);
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  touch();
}
void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  touch();
}

Vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }
void Transform::setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

Vec3 Transform::position() const {
  return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies axis by axis and ignores rotation, so it is exact only while no turned child sits
// under an unevenly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
  touch();
}

void Transform::setRotation(const Quat& q) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  touch();
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  setPosition(p);
  setRotation(q);
}

Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }
void Transform::setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

Vec3 Transform::forward() const { return rotation() * axis::forward; }
Vec3 Transform::right() const { return rotation() * axis::right; }
Vec3 Transform::up() const { return rotation() * axis::up; }

void Transform::translate(const Vec3& delta, Space space) {
  // transformDirection turns delta without scaling it, so a step of 1 is one world unit even under
  // a parent of scale 2.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
  // Multiplying q on the right turns about the object's own axes, on the left about the world's.
  const Quat q = quatFromEuler(eulerDegrees);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axisDir, float degrees, Space space) {
  const Quat q = mathf::angleAxis(degrees, axisDir);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

void Transform::rotateAround(const Vec3& point, const Vec3& axisDir, float degrees) {
  const Quat q = mathf::angleAxis(degrees, axisDir);
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  // Closer than a millionth of a unit there is no usable direction to look in, so the rotation
  // stays as it was.
  if (glm::dot(dir, dir) < 1e-12f) return;
  setRotation(mathf::lookRotation(dir, worldUp));
}

Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorld() const {
  return parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::transformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1.0f)); }
Vec3 Transform::inverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocal() * Vec4(p, 1.0f)); }
Vec3 Transform::transformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::inverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
Vec3 Transform::transformVector(const Vec3& v) const { return Vec3(localToWorld() * Vec4(v, 0.0f)); }

void Transform::markVersionStale() {
  if (versionStale_) return;  // everything below is marked already
  versionStale_ = true;
  for (Transform* c : children_) c->markVersionStale();
}

void Transform::refreshVersion() const {
  // Asking the parent refreshes the chain above first, so a fresh transform does not sit under a
  // stale one; markVersionStale relies on this when it stops early.
  version_ = ownVersion_ + (parent_ ? parent_->version() : 0);
  versionStale_ = false;
}

}  // namespace engine
