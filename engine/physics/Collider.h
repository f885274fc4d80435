#pragma once
// The shape of an object for the physics. A collider on an object with a rigid body, or on a
// child of one, moves with that body; without a body it stays where its transform puts it
// (moving its transform moves it). A trigger collider is a volume: nothing bounces off it, and
// objects entering and leaving it get onTriggerEnter/onTriggerExit. Disabling or removing the
// collider takes it out of the physics. Sizes are in the object's own units: the object's
// scale applies.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Geometry.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct ColliderRecord;
class PhysicsScene;
}  // namespace detail

// The geometry a collider hands to the physics; built by the collider types below.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule, Mesh, Plane };
  Kind kind = Kind::Box;
  Vec3 center{0.0f};                                     // local, metres
  Vec3 size{1.0f};                                       // box: full size, metres
  float radius = 0.5f;                                   // sphere, capsule: metres
  float height = 2.0f;                                   // capsule: end to end, metres
  int direction = 1;                                     // capsule axis: 0 = x, 1 = y, 2 = z
  std::shared_ptr<const std::vector<Vec3>> vertices;     // mesh: local, metres
  std::shared_ptr<const std::vector<unsigned>> indices;  // mesh: three per triangle
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void setIsTrigger(bool trigger);
  float friction() const { return friction_; }  // 0.. (0.6 by default)
  void setFriction(float friction);
  float bounciness() const { return bounciness_; }  // 0..1
  void setBounciness(float bounciness);

  // The body this collider moves with; null for a collider without one (or when not simulated).
  RigidBody* attachedRigidBody() const;
  // World-space box around the collider (from its transform when it is not simulated).
  Bounds bounds() const;

  virtual ColliderShape shape() const = 0;

  static void reflect(Reflector<Collider>& r);

  void onEnable() override;
  void onDisable() override;

  detail::ColliderRecord* record() const { return record_; }

 protected:
  // Subclasses call this when their geometry changes; the physics rebuilds it before its step.
  void shapeChanged();

 private:
  friend class detail::PhysicsScene;
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;
  PhysicsWorld* world_ = nullptr;
  detail::ColliderRecord* record_ = nullptr;
};

class BoxCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void setCenter(const Vec3& c);
  Vec3 size() const { return size_; }  // full size, metres, each >= 0
  void setSize(const Vec3& s);         // takes effect at the next physics step
  ColliderShape shape() const override;

  static void reflect(Reflector<BoxCollider>& r);

 private:
  Vec3 center_{0.0f};
  Vec3 size_{1.0f};
};

class SphereCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void setCenter(const Vec3& c);
  float radius() const { return radius_; }
  void setRadius(float r);
  ColliderShape shape() const override;

  static void reflect(Reflector<SphereCollider>& r);

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  Vec3 center() const { return center_; }
  void setCenter(const Vec3& c);
  float radius() const { return radius_; }
  void setRadius(float r);
  float height() const { return height_; }  // end to end, including both caps
  void setHeight(float h);
  int direction() const { return direction_; }  // 0 = x, 1 = y, 2 = z
  void setDirection(int axisIndex);
  ColliderShape shape() const override;

  static void reflect(Reflector<CapsuleCollider>& r);

 private:
  Vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A triangle mesh for ground and scenery that does not move by physics (roads, ramps). Mesh and
// plane colliders are always held as ground: under a rigid body they do not join its shape, they
// just follow their own transform.
class MeshCollider : public Collider {
 public:
  void setMesh(std::vector<Vec3> vertices, std::vector<unsigned> indices);
  std::size_t triangleCount() const { return indices_ ? indices_->size() / 3 : 0; }
  ColliderShape shape() const override;

  static void reflect(Reflector<MeshCollider>& r);

 private:
  std::shared_ptr<const std::vector<Vec3>> vertices_;
  std::shared_ptr<const std::vector<unsigned>> indices_;
};

// An endless flat ground through the object's origin, facing the object's up. Static only.
class PlaneCollider : public Collider {
 public:
  ColliderShape shape() const override;
};

}  // namespace engine
