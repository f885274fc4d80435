#pragma once
// The stunt park's mouse drag tool: a left press on a rigid body that the physics moves picks it
// up by the point under the mouse (or by its centre of mass) on a slack spring, and while the
// button stays down the spring's end follows the mouse at the distance of that first hit. The
// held body is slowed by a high drag while it hangs there; its own drag is back on release.
//
// The spring hangs from one kinematic "Body dragger" object, made at the first grab and kept.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {
class Camera;
class RigidBody;
class SpringJoint;
}  // namespace engine

namespace bicycle {

class DragBody : public engine::Component {
 public:
  static constexpr float kReach = 100.0f;  // metres: the longest ray from the camera

  float spring = 50.0f;      // newtons per metre past the slack
  float damper = 5.0f;       // newton-seconds per metre
  float drag = 10.0f;        // 1/s, the held body's drag while it hangs
  float angularDrag = 5.0f;  // 1/s
  float distance = 0.2f;     // metres of slack in the spring
  bool attachToCenterOfMass = false;

  bool dragging() const;  // a body hangs on the spring
  engine::Object* dragger() const { return dragger_.get(); }

  void update() override;
  void onDisable() override;

  static void reflect(engine::Reflector<DragBody>& r);

 private:
  engine::Camera* camera() const;
  bool mouseRay(engine::Ray& ray) const;
  void grab();
  void follow();
  void release();

  engine::ObjectRef dragger_;
  engine::Ref<engine::RigidBody> held_;
  float heldDistance_ = 0.0f;  // metres along the mouse ray
  float oldDrag_ = 0.0f, oldAngularDrag_ = 0.0f;
};

}  // namespace bicycle
