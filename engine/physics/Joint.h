#pragma once
// What every joint shares: it ties this object's rigid body to a connected body (or to a fixed
// place in the world when there is none), solved by the physics inside its step. The joint type
// says which motions it allows (HingeJoint, ConeTwistJoint, FixedJoint, SixDofSpringJoint,
// SpringJoint).
//
// The joint takes hold at the first physics step at which both bodies are in the physics; the
// pose the bodies have then is its rest pose (limits and springs are measured from it). While
// either body is out of the physics (disabled, its object hidden) the joint lets go, and takes
// hold again, with the same rest pose, when the body is back. A joint whose body or connected
// body is destroyed is destroyed with it, with a log line.
//
// Breaking: when holding the bodies together takes more than `breakForce` in one step, along any
// one of the joint's directions, the joint breaks: it lets go at once, a log line says so, the
// components of this object that have the operation "OnJointBreak" hear it with the break force
// (newtons) as the argument, and the joint is destroyed at the end of the frame.
//
// Writes to the fields take effect at the next physics step; anchors, axes and
// `enableCollision` are read when the joint takes hold.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace detail {
struct JointRecord;
struct JointBuild;
class PhysicsScene;

// The joint's place in the physics. A copy of a joint is a new joint: it copies as empty.
struct JointLink {
  JointLink() = default;
  JointLink(const JointLink&) {}
  JointLink& operator=(const JointLink&) { return *this; }
  PhysicsWorld* world = nullptr;
  JointRecord* record = nullptr;
};
}  // namespace detail

class Joint : public Component {
 public:
  static constexpr float kUnbreakable = std::numeric_limits<float>::infinity();

  Ref<RigidBody> connectedBody;  // null: held to the world
  Vec3 anchor{0.0f};             // where the joint sits, in this object's local space, metres
  // The joint's main axis and a second axis across it, directions in this object's own axes
  // (what each means is the joint type's to say). The second is made square to the first.
  Vec3 axis{1.0f, 0.0f, 0.0f};
  Vec3 secondaryAxis{0.0f, 1.0f, 0.0f};
  // Where the joint sits on the connected body, in that body's object's local space (in the
  // world without one), metres. Auto-configured: set, when the joint takes hold, to where
  // `anchor` is then.
  Vec3 connectedAnchor{0.0f};
  bool autoConfigureConnectedAnchor = true;
  float breakForce = kUnbreakable;  // newtons (newton-metres for turning), > 0
  bool enableCollision = false;     // whether the two joined bodies still collide with each other

  // Whether the joint holds its bodies now.
  bool isHolding() const;

  void onEnable() override;
  void onDisable() override;

  // The configured fields every joint type reflects before its own.
  template <typename T>
  static void reflectJoint(Reflector<T>& r) {
    r.template field<Ref<RigidBody>>("connectedBody", &T::connectedBody)
        .template field<Vec3>("anchor", &T::anchor)
        .template field<Vec3>("axis", &T::axis)
        .template field<Vec3>("secondaryAxis", &T::secondaryAxis)
        .template field<Vec3>("connectedAnchor", &T::connectedAnchor)
        .template field<bool>("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor)
        .template field<float>("breakForce", &T::breakForce)
        .template field<bool>("enableCollision", &T::enableCollision);
  }

 protected:
  Joint() = default;
  // The joint's state in the physics; null while it is not in a physics world.
  detail::JointRecord* record() const { return link_.record; }

 private:
  friend class detail::PhysicsScene;
  // Makes the Bullet constraint between the frames the physics worked out.
  virtual void build(detail::JointBuild& build) const = 0;
  // Hands the fields to the constraint before each step (limits, motors, springs).
  virtual void tune(detail::JointRecord& record, float dt) = 0;

  detail::JointLink link_;
};

}  // namespace engine
