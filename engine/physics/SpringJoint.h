#pragma once
// A spring between this object's rigid body and a connected body (or a fixed point in the
// world when there is none). The spring is slack while the anchors are between `minDistance`
// and `maxDistance` apart; beyond, it pulls (or pushes) with spring × overstretch plus damper ×
// the speed at which the anchors separate. Used by the mouse drag tool: a kinematic dragger
// carries the joint and pulls the grabbed body along.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsWorld;

class SpringJoint : public Component {
 public:
  SpringJoint() = default;
  ~SpringJoint() override;

  static void reflect(Reflector<SpringJoint>& r);

  Ref<RigidBody> connectedBody;            // null: anchored to the world at connectedAnchor
  Vec3 anchor{0.0f};                       // local to this object, metres
  Vec3 connectedAnchor{0.0f};              // local to the connected body's object (world without one)
  bool autoConfigureConnectedAnchor = true;  // at the first step, connectedAnchor = where anchor is
  float spring = 10.0f;                    // newtons per metre, >= 0
  float damper = 0.2f;                     // newton-seconds per metre, >= 0
  float minDistance = 0.0f;                // metres
  float maxDistance = 0.0f;                // metres, >= minDistance

  // The anchors' distance at the last step, metres.
  float currentDistance() const { return distance_; }

  void onEnable() override;
  void onDisable() override;

 private:
  friend class detail::PhysicsScene;
  PhysicsWorld* world_ = nullptr;
  bool configured_ = false;
  float distance_ = 0.0f;
};

}  // namespace engine
