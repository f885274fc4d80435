/*
 * Keeps a body's settings in plain fields and passes them on to a Bullet body while the physics
 * holds a record for it. Most setters check their input, store it, and then tell the scene or
 * Bullet if record_ is set, so a body can be set up before it is enabled. Getters for motion and
 * mass distribution prefer the record's live values and fall back on the stored ones. Forces and
 * torques have no stored form: without a record, or on a kinematic body, they are dropped.
 * Positions and rotations go through the object's transform.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

using detail::fromBt;
using detail::toBt;

namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bad numbers from game code would poison the whole simulation: refuse them with a log line.
bool usable(const Vec3& v, const RigidBody& rb, const char* what) {
  if (finite(v)) return true;
  Log::error("RigidBody on \"{}\": ignoring a {} that is not a number", rb.object().name(), what);
  return false;
}

}  // namespace

RigidBody::RigidBody() = default;

// The two Set flags travel with their values, so a centre of mass or inertia chosen by the game
// can be told from one to be computed. Velocities are not listed.
void RigidBody::reflect(Reflector<RigidBody>& r) {
  r.field("mass", &RigidBody::mass_)
      .field("drag", &RigidBody::drag_)
      .field("angularDrag", &RigidBody::angularDrag_)
      .field("maxAngularVelocity", &RigidBody::maxAngularVelocity_)
      .field("sleepVelocity", &RigidBody::sleepVelocity_)
      .field("sleepAngularVelocity", &RigidBody::sleepAngularVelocity_)
      .field("useGravity", &RigidBody::useGravity_)
      .field("isKinematic", &RigidBody::kinematic_)
      .field("interpolate", &RigidBody::interpolate_)
      .field("constraints", &RigidBody::constraints_)
      .field("centerOfMassSet", &RigidBody::comSet_)
      .field("centerOfMass", &RigidBody::com_)
      .field("inertiaTensorSet", &RigidBody::inertiaSet_)
      .field("inertiaTensor", &RigidBody::inertia_);
}

RigidBody::~RigidBody() = default;

// Without a physics world the body remains plain data. Other methods test record_ and then use
// world_ unchecked, so a record may exist only while world_ is set.
void RigidBody::onEnable() {
  world_ = engine().system<PhysicsWorld>();
  if (!world_) {
    Log::warning("RigidBody on \"{}\": there is no physics world; the body stays where it is",
                 object().name());
    return;
  }
  world_->scene().addBody(*this);
}

void RigidBody::onDisable() {
  // The scene is reached through world_, so the body must leave it before the pointer is cleared.
  if (world_) world_->scene().removeBody(*this);
  world_ = nullptr;
}

void RigidBody::setMass(float kilograms) {
  // The negated comparison also catches NaN, which would pass a plain test for zero or less.
  if (!(kilograms > 0.0f) || !std::isfinite(kilograms)) {
    Log::warning("RigidBody on \"{}\": mass {} is not positive; keeping {}", object().name(), kilograms,
                 mass_);
    return;
  }
  mass_ = kilograms;
  if (record_) world_->scene().massPropertiesChanged(*record_);
}

Vec3 RigidBody::centerOfMass() const { return record_ ? record_->com : com_; }

void RigidBody::setCenterOfMass(const Vec3& local) {
  if (!usable(local, *this, "centre of mass")) return;
  comSet_ = true;
  com_ = local;
  if (record_) world_->scene().massPropertiesChanged(*record_);
}

void RigidBody::resetCenterOfMass() {
  comSet_ = false;
  if (record_) world_->scene().massPropertiesChanged(*record_);
}

// Bullet keeps a body's world transform at its centre of mass, not at the object's origin. Without
// a record the local centre is turned and shifted: at position (1, 0, 0), turned 90 degrees about
// z, a centre of (0, 1, 0) becomes (-1, 0, 0) and lands on the world origin.
Vec3 RigidBody::worldCenterOfMass() const {
  if (record_) return fromBt(record_->body->getWorldTransform().getOrigin());
  return transform().position() + transform().rotation() * com_;
}

Vec3 RigidBody::inertiaTensor() const { return record_ ? record_->inertia : inertia_; }

void RigidBody::setInertiaTensor(const Vec3& moments) {
  if (!usable(moments, *this, "inertia tensor")) return;
  inertiaSet_ = true;
  // Raises zero and negative moments to a tiny positive one, because the physics divides by them.
  inertia_ = glm::max(moments, Vec3(1e-6f));
  if (record_) world_->scene().massPropertiesChanged(*record_);
}

void RigidBody::resetInertiaTensor() {
  inertiaSet_ = false;
  if (record_) world_->scene().massPropertiesChanged(*record_);
}

// A negative drag becomes 0; an infinite or NaN one leaves the old value in place, without a log
// line. The next two setters do the same.
void RigidBody::setDrag(float drag) { drag_ = std::isfinite(drag) ? std::max(0.0f, drag) : drag_; }
void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = std::isfinite(drag) ? std::max(0.0f, drag) : angularDrag_;
}
void RigidBody::setMaxAngularVelocity(float w) {
  maxAngularVelocity_ = std::isfinite(w) ? std::max(0.0f, w) : maxAngularVelocity_;
}

void RigidBody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  if (record_) world_->scene().bodyModeChanged(*record_);
}

void RigidBody::setIsKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (record_) world_->scene().bodyModeChanged(*record_);
}

void RigidBody::setConstraints(unsigned constraints) {
  // Drops bits that name no axis: passing ~0u stores 126, the sum of bits 1 to 6.
  constraints_ = constraints & kFreezeAll;
  if (record_) world_->scene().bodyModeChanged(*record_);
}

void RigidBody::setFreezeRotation(bool freeze) {
  // Position bits are left alone. With kFreezePositionX (2) set, freezing gives 2 + 112 = 114 and
  // releasing gives 2 again. Releasing also clears rotation axes that were frozen one by one.
  setConstraints(freeze ? constraints_ | kFreezeRotation : constraints_ & ~kFreezeRotation);
}

Vec3 RigidBody::velocity() const { return record_ ? fromBt(record_->body->getLinearVelocity()) : velocity_; }

void RigidBody::setVelocity(const Vec3& v) {
  if (!usable(v, *this, "velocity")) return;
  // Stored even when there is no record or the body is kinematic; only the write to Bullet is
  // skipped then.
  velocity_ = v;
  if (!record_ || kinematic_) return;
  btRigidBody& b = *record_->body;
  // Bullet's setter takes the velocity as it is, so the per-axis factor is applied by hand; an
  // axis with factor 0 gets no speed.
  b.setLinearVelocity(toBt(v) * b.getLinearFactor());
  // Setting zero does not wake the body, so game code that keeps stopping a resting body lets it
  // sleep.
  if (!v.x && !v.y && !v.z) return;
  b.activate(true);
}

Vec3 RigidBody::angularVelocity() const {
  return record_ ? fromBt(record_->body->getAngularVelocity()) : angularVelocity_;
}

// Follows the same rules as setVelocity, with the angular factor: stored first, and a zero value
// wakes nothing.
void RigidBody::setAngularVelocity(const Vec3& w) {
  if (!usable(w, *this, "angular velocity")) return;
  angularVelocity_ = w;
  if (!record_ || kinematic_) return;
  btRigidBody& b = *record_->body;
  b.setAngularVelocity(toBt(w) * b.getAngularFactor());
  if (w.x || w.y || w.z) b.activate(true);
}

// Adds the speed due to turning, angular velocity × offset from the centre of mass. Turning at (0,
// 0, 2) with an offset of (3, 0, 0) adds (0, 6, 0).
Vec3 RigidBody::pointVelocity(const Vec3& worldPoint) const {
  if (!record_) return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
  const btRigidBody& b = *record_->body;
  // Despite its name, Bullet's call wants the offset from the centre of mass along world axes, so
  // the point is not rotated.
  return fromBt(b.getVelocityInLocalPoint(toBt(worldPoint) - b.getWorldTransform().getOrigin()));
}

Vec3 RigidBody::position() const { return transform().position(); }
Quat RigidBody::rotation() const { return transform().rotation(); }

void RigidBody::setPosition(const Vec3& p) {
  if (!usable(p, *this, "position")) return;
  // The transform must be written first, since the scene then places the body from it. setRotation
  // keeps the same order.
  transform().setPosition(p);
  if (record_) world_->scene().placeBodyFromTransform(*record_, true);
}

void RigidBody::setRotation(const Quat& q) {
  // The length check refuses a quaternion near zero, which normalize could not turn into a
  // rotation.
  if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w) ||
      glm::dot(q, q) < 1e-12f) {
    Log::error("RigidBody on \"{}\": ignoring a rotation that is not a number", object().name());
    return;
  }
  transform().setRotation(glm::normalize(q));
  if (record_) world_->scene().placeBodyFromTransform(*record_, true);
}

// Writes the transform only and does not place the Bullet body at once as setPosition does.
void RigidBody::movePosition(const Vec3& p) {
  if (!usable(p, *this, "position")) return;
  transform().setPosition(p);  // a kinematic body's velocity comes from the move over the step
}

void RigidBody::moveRotation(const Quat& q) {
  if (glm::dot(q, q) < 1e-12f) return;
  transform().setRotation(glm::normalize(q));
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
  // The record and kinematic tests come first, so a call that would have no effect logs nothing
  // about its numbers.
  if (!record_ || kinematic_ || !usable(force, *this, "force")) return;
  btRigidBody& b = *record_->body;
  const float m = mass_;
  // Bullet divides forces and impulses by the mass, so multiplying by it first cancels it out. At
  // 1000 kg an Acceleration of 3 is applied as 3000 N and a VelocityChange of 2 as 2000 N·s.
  // Forces gather until the step; impulses change the velocity here.
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(toBt(force)); break;
    case ForceMode::Acceleration: b.applyCentralForce(toBt(force * m)); break;
    case ForceMode::Impulse: b.applyCentralImpulse(toBt(force)); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(toBt(force * m)); break;
  }
  b.activate(true);
}

void RigidBody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
  // Turns the vector from the object's axes to world axes; all checks are left to addForce.
  addForce(transform().rotation() * localForce, mode);
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
  if (!record_ || kinematic_ || !usable(torque, *this, "torque")) return;
  btRigidBody& b = *record_->body;
  switch (mode) {
    case ForceMode::Force: b.applyTorque(toBt(torque)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(toBt(torque)); break;
    case ForceMode::Acceleration:
    case ForceMode::VelocityChange: {
      // Mass-free modes turn the body by the asked amount whatever its inertia.
      const btVector3 w = toBt(torque) * b.getAngularFactor();
      // A velocity change is added directly. For an acceleration, Bullet will multiply the torque
      // by the inverse inertia, so it is multiplied by the inertia here to cancel that.
      if (mode == ForceMode::VelocityChange)
        b.setAngularVelocity(b.getAngularVelocity() + w);
      else
        b.applyTorque(b.getInvInertiaTensorWorld().inverse() * w);
      break;
    }
  }
  b.activate(true);
}

void RigidBody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  addTorque(transform().rotation() * localTorque, mode);
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!record_ || kinematic_ || !usable(force, *this, "force") || !usable(worldPoint, *this, "point")) return;
  btRigidBody& b = *record_->body;
  // The lever arm from the centre of mass, in world axes. A force of (0, 10, 0) at an arm of (2,
  // 0, 0) also gives a torque of (0, 0, 20).
  const btVector3 rel = toBt(worldPoint) - b.getWorldTransform().getOrigin();
  const float m = mass_;
  // The mass-free modes cancel the mass only; how fast the body turns still depends on its
  // inertia.
  switch (mode) {
    case ForceMode::Force: b.applyForce(toBt(force), rel); break;
    case ForceMode::Acceleration: b.applyForce(toBt(force * m), rel); break;
    case ForceMode::Impulse: b.applyImpulse(toBt(force), rel); break;
    case ForceMode::VelocityChange: b.applyImpulse(toBt(force * m), rel); break;
  }
  b.activate(true);
}

void RigidBody::setSleepThresholds(float velocity, float angularVelocity) {
  // Both values are checked before either is stored, so a bad one leaves the old pair whole. NaN
  // fails the comparisons too.
  if (!(velocity >= 0.0f) || !(angularVelocity >= 0.0f) || !std::isfinite(velocity) ||
      !std::isfinite(angularVelocity)) {
    Log::error("RigidBody on \"{}\": ignoring sleep thresholds {} and {}, they must be 0 or more",
               object().name(), velocity, angularVelocity);
    return;
  }
  sleepVelocity_ = velocity;
  sleepAngularVelocity_ = angularVelocity;
  if (record_) record_->body->setSleepingThresholds(velocity, angularVelocity);
}

// A body without a record counts as awake.
bool RigidBody::isSleeping() const { return record_ && !record_->body->isActive(); }

void RigidBody::wakeUp() {
  if (record_) record_->body->activate(true);
}

}  // namespace engine
