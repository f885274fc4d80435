#pragma once
// Where a scene object is: a local position, rotation and scale under an optional parent.
// World values are computed through the parent chain.

#include <string_view>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Object;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return *owner_; }

  // Hierarchy. Re-parenting keeps the world placement unless told otherwise.
  Transform* parent() const { return parent_; }
  void setParent(Transform* newParent, bool keepWorldPlacement = true);
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t index) const;  // null when out of range
  Transform* firstChild() const { return child(0); }
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();
  // A path of child names below this transform: "Hips/Spine". Null when any step is missing.
  Transform* find(std::string_view path) const;

  // Local placement.
  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const;  // degrees, each in [0, 360)
  void setLocalEulerAngles(const Vec3& degrees);

  // World placement.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 eulerAngles() const;
  void setEulerAngles(const Vec3& degrees);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  void translate(const Vec3& delta, Space space = Space::Self);
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

  Mat4 localMatrix() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 transformPoint(const Vec3& p) const;
  Vec3 inverseTransformPoint(const Vec3& p) const;
  Vec3 transformDirection(const Vec3& d) const;  // rotation only
  Vec3 inverseTransformDirection(const Vec3& d) const;
  Vec3 transformVector(const Vec3& v) const;  // rotation and scale

  // Bumped on every change of this transform or of any ancestor's; renderers and physics
  // compare it to skip work for objects that stood still. Asked for every renderer and collider
  // each frame, so it is kept at hand: a change marks the transforms below it, and only those
  // add up their chain again.
  unsigned long long version() const {
    if (versionStale_) refreshVersion();
    return version_;
  }

 private:
  void detachFromParent();
  void touch() {
    ++ownVersion_;
    markVersionStale();
  }
  void markVersionStale();
  void refreshVersion() const;

  Object* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = identityRotation();
  Vec3 localScale_{1.0f};
  unsigned long long ownVersion_ = 0;
  // The sum of ownVersion_ up the parent chain, valid unless stale. A stale transform's children
  // are stale too, so marking stops where it finds one already marked.
  mutable unsigned long long version_ = 0;
  mutable bool versionStale_ = true;
};

}  // namespace engine
