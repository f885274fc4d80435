/*
 * Lets the mouse pull a physics body about on a spring. Each update() polls the left button: a
 * press runs grab(), holding it runs follow(), and letting go runs release(). grab() casts a ray,
 * joins the hit body to a kinematic dragger and saves the body's drag values; follow() moves only
 * the dragger, leaving the spring to pull the body. release() undoes the grab, and also runs on
 * disable and at the start of every grab.
 */
#include "bicycle/DragBody.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Camera.h"

namespace bicycle {

void DragBody::reflect(engine::Reflector<DragBody>& r) {
  r.field("spring", &DragBody::spring)
      .field("damper", &DragBody::damper)
      .field("drag", &DragBody::drag)
      .field("angularDrag", &DragBody::angularDrag)
      .field("distance", &DragBody::distance)
      .field("attachToCenterOfMass", &DragBody::attachToCenterOfMass);
}

void DragBody::update() {
  const engine::Input& in = input();
  if (in.getMouseButtonDown(0))
    grab();
  else if (held_ && in.getMouseButton(0))
    follow();
  else if (held_)
    release();
}

void DragBody::onDisable() { release(); }

bool DragBody::dragging() const { return held_.get() != nullptr; }

// An active, enabled camera on this object wins over the main one. With neither, mouseRay() fails
// and no grab starts.
engine::Camera* DragBody::camera() const {
  if (auto* own = object().getComponent<engine::Camera>(); own && own->isActiveAndEnabled()) return own;
  return engine::Camera::main(world());
}

bool DragBody::mouseRay(engine::Ray& ray) const {
  const engine::Camera* cam = camera();
  if (!cam) return false;
  ray = cam->screenPointToRay(input().mousePosition());
  return true;
}

void DragBody::grab() {
  // Comes before the ray test, so even a press that misses drops the old body, and its drags are
  // restored before the saved ones are overwritten.
  release();
  engine::Ray ray;
  auto* physics = engine().system<engine::PhysicsWorld>();
  if (!physics || !mouseRay(ray)) return;
  engine::RaycastHit hit;
  engine::RayQuery query;
  query.maxDistance = kReach;
  query.hitTriggers = false;
  if (!physics->raycast(ray, hit, query)) return;
  engine::RigidBody* body = hit.rigidBody.get();
  if (!body || body->isKinematic()) return;

  if (!dragger_) {
    engine::Object& o = world().createObject("Body dragger");
    o.addComponent<engine::RigidBody>()->setIsKinematic(true);
    dragger_ = o.ref();
  }
  // A joint goes with a body that is removed while held: the dragger then needs a new one.
  auto* joint = dragger_->getComponent<engine::SpringJoint>();
  if (!joint) joint = dragger_->addComponent<engine::SpringJoint>();
  joint->setEnabled(false);  // it takes hold again with the new body and anchors
  dragger_->transform().setPosition(hit.point);
  joint->spring = spring;
  joint->damper = damper;
  joint->maxDistance = distance;
  // Zero in the dragger's own space: the spring's end sits exactly where the dragger is placed.
  joint->anchor = engine::Vec3(0.0f);
  joint->autoConfigureConnectedAnchor = false;
  // Given in the body's space, so the spring keeps hold of the same spot as the body turns.
  joint->connectedAnchor =
      attachToCenterOfMass ? body->centerOfMass() : body->transform().inverseTransformPoint(hit.point);
  joint->connectedBody = body;
  joint->setEnabled(true);

  held_ = body;
  heldDistance_ = hit.distance;
  // Read before the setters below; otherwise the held values would be saved and the body would
  // stay slowed after release.
  oldDrag_ = body->drag();
  oldAngularDrag_ = body->angularDrag();
  body->setDrag(drag);
  body->setAngularDrag(angularDrag);
}

void DragBody::follow() {
  engine::Ray ray;
  // A body hit 12 m along the ray is led by a dragger kept 12 m along each new ray. Without a
  // camera the dragger stays put.
  if (dragger_ && mouseRay(ray)) dragger_->transform().setPosition(ray.pointAt(heldDistance_));
}

void DragBody::release() {
  if (dragger_) {
    if (auto* joint = dragger_->getComponent<engine::SpringJoint>()) {
      joint->setEnabled(false);
      joint->connectedBody = nullptr;
    }
  }
  if (engine::RigidBody* body = held_.get()) {
    body->setDrag(oldDrag_);
    body->setAngularDrag(oldAngularDrag_);
  }
  held_ = nullptr;
}

}  // namespace bicycle
