#include "engine/physics/SpringJoint.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

SpringJoint::~SpringJoint() = default;

void SpringJoint::reflect(Reflector<SpringJoint>& r) {
  r.field("connectedBody", &SpringJoint::connectedBody)
      .field("anchor", &SpringJoint::anchor)
      .field("connectedAnchor", &SpringJoint::connectedAnchor)
      .field("autoConfigureConnectedAnchor", &SpringJoint::autoConfigureConnectedAnchor)
      .field("spring", &SpringJoint::spring)
      .field("damper", &SpringJoint::damper)
      .field("minDistance", &SpringJoint::minDistance)
      .field("maxDistance", &SpringJoint::maxDistance);
}

void SpringJoint::onEnable() {
  world_ = engine().system<PhysicsWorld>();
  if (!world_) {
    Log::warning("SpringJoint on \"{}\": there is no physics world; the joint does nothing", object().name());
    return;
  }
  if (!object().getComponent<RigidBody>())
    Log::warning("SpringJoint on \"{}\": the object has no rigid body; the joint waits for one", object().name());
  configured_ = false;
  world_->scene().addJoint(*this);
}

void SpringJoint::onDisable() {
  if (world_) world_->scene().removeJoint(*this);
  world_ = nullptr;
}

namespace detail {

void PhysicsScene::solveJoints(float dt) {
  (void)dt;
  for (SpringJoint* j : joints_) {
    RigidBody* own = j->object().getComponent<RigidBody>();
    if (!own || !own->record_) continue;
    RigidBody* other = j->connectedBody.get();
    BodyRecord* ob = other ? other->record_ : nullptr;
    if (other && !ob) continue;  // the connected body is not simulated right now
    const Transform& ownT = j->transform();
    const Vec3 a = ownT.transformPoint(j->anchor);
    if (j->autoConfigureConnectedAnchor && !j->configured_) {
      j->connectedAnchor = other ? other->transform().inverseTransformPoint(a) : a;
    }
    j->configured_ = true;
    const Vec3 bPoint = other ? other->transform().transformPoint(j->connectedAnchor) : j->connectedAnchor;
    const Vec3 d = bPoint - a;
    const float length = glm::length(d);
    j->distance_ = length;
    const float lo = std::max(0.0f, j->minDistance);
    const float hi = std::max(lo, j->maxDistance);
    float stretch = 0.0f;
    if (length > hi) stretch = length - hi;
    else if (length < lo) stretch = length - lo;
    if (stretch == 0.0f || length < 1e-6f) continue;
    const Vec3 dir = d / length;
    const Vec3 va = own->pointVelocity(a);
    const Vec3 vb = other ? other->pointVelocity(bPoint) : Vec3(0.0f);
    const float separating = glm::dot(vb - va, dir);
    const float pull = std::max(0.0f, j->spring) * stretch + std::max(0.0f, j->damper) * separating;
    const Vec3 force = dir * pull;  // on the own body towards the other; the other gets the opposite
    if (!own->isKinematic()) {
      btRigidBody& body = *own->record_->body;
      body.applyForce(toBt(force), toBt(a) - body.getWorldTransform().getOrigin());
      body.activate(true);
    }
    if (ob && !other->isKinematic()) {
      btRigidBody& body = *ob->body;
      body.applyForce(toBt(-force), toBt(bPoint) - body.getWorldTransform().getOrigin());
      body.activate(true);
    }
  }
}

}  // namespace detail

}  // namespace engine
