/*
 * Keeps the settings of the collider types and passes them to the physics scene. Enabling a
 * collider registers it with the world's scene, and disabling it takes it out again. The setters
 * store a value, and while the collider has a record they also tell the scene that it changed. The
 * scene can then read the geometry through `shape`, which copies the fields into a plain
 * description. `bounds` uses the simulated shape where there is one and otherwise works from the
 * transform and that description.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

Collider::Collider() = default;

void Collider::reflect(Reflector<Collider>& r) {
  r.field("isTrigger", &Collider::isTrigger_)
      .field("friction", &Collider::friction_)
      .field("bounciness", &Collider::bounciness_);
}

void BoxCollider::reflect(Reflector<BoxCollider>& r) {
  r.base<Collider>().field("center", &BoxCollider::center_).field("size", &BoxCollider::size_);
}

void SphereCollider::reflect(Reflector<SphereCollider>& r) {
  r.base<Collider>().field("center", &SphereCollider::center_).field("radius", &SphereCollider::radius_);
}

void CapsuleCollider::reflect(Reflector<CapsuleCollider>& r) {
  r.base<Collider>()
      .field("center", &CapsuleCollider::center_)
      .field("radius", &CapsuleCollider::radius_)
      .field("height", &CapsuleCollider::height_)
      .field("direction", &CapsuleCollider::direction_);
}

void MeshCollider::reflect(Reflector<MeshCollider>& r) {
  r.base<Collider>().field("vertices", &MeshCollider::vertices_).field("indices", &MeshCollider::indices_);
}

Collider::~Collider() = default;

void Collider::onEnable() {
  world_ = engine().system<PhysicsWorld>();
  if (!world_) {
    Log::warning("{} on \"{}\": there is no physics world; it collides with nothing", type().name,
                 object().name());
    return;
  }
  world_->scene().addCollider(*this);
}

void Collider::onDisable() {
  // `world_` is null when `onEnable` found no physics world, so there is nothing to take out.
  if (world_) world_->scene().removeCollider(*this);
  world_ = nullptr;
}

void Collider::setIsTrigger(bool trigger) {
  // Setting the same value again must not make the scene handle a change.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (record_) world_->scene().colliderChanged(*record_);
}

void Collider::setFriction(float friction) {
  // A negative value becomes 0; NaN or infinity falls back to the default 0.6, so neither reaches
  // the solver.
  friction_ = std::isfinite(friction) ? std::max(0.0f, friction) : 0.6f;
  shapeChanged();
}

void Collider::setBounciness(float bounciness) {
  bounciness_ = std::isfinite(bounciness) ? std::clamp(bounciness, 0.0f, 1.0f) : 0.0f;
  shapeChanged();
}

void Collider::shapeChanged() {
  // Without a record the new value just waits in its field. `world_` is not checked here, so a
  // record may exist only while `world_` is set.
  if (record_) world_->scene().colliderChanged(*record_);
}

RigidBody* Collider::attachedRigidBody() const {
  return record_ && record_->body ? record_->body->owner : nullptr;
}

Bounds Collider::bounds() const {
  if (record_ && record_->shape) {
    btTransform pose;
    if (record_->object && record_->inWorld) {
      pose = record_->object->getWorldTransform();
    } else if (record_->body) {
      const btTransform& bodyPose = record_->body->body->getWorldTransform();
      btTransform objectPose = bodyPose;
      // Bullet places a body at its centre of mass, so the offset is turned into world axes and
      // taken off to get the object's origin. With com (0, 1, 0) and an unturned body at (0, 5,
      // 0), the object is at (0, 4, 0); `local` then leads to the collider.
      objectPose.setOrigin(bodyPose.getOrigin() - bodyPose.getBasis() * detail::toBt(record_->body->com));
      pose = objectPose * record_->local;
    }
    // A plane is endless, so Bullet's box for it would be of no use.
    if (shape().kind != ColliderShape::Kind::Plane) {
      btVector3 lo, hi;
      record_->shape->getAabb(pose, lo, hi);
      return Bounds::fromMinMax(detail::fromBt(lo), detail::fromBt(hi));
    }
  }
  // Not simulated: a box around the shape from the transform alone.
  const ColliderShape s = shape();
  const Transform& t = transform();
  const Vec3 c = t.transformPoint(s.center);
  Vec3 half = s.kind == ColliderShape::Kind::Box ? s.size * 0.5f : Vec3(s.radius);
  // The height includes both caps, so half of it is the reach along the axis, but never less than
  // the radius: radius 0.5 and height 2 give 1, height 0.6 gives 0.5.
  if (s.kind == ColliderShape::Kind::Capsule)
    half[std::clamp(s.direction, 0, 2)] = std::max(s.radius, s.height * 0.5f);
  // A mirrored object has a negative scale; the absolute value keeps the half sizes positive.
  half = glm::abs(half * t.lossyScale());
  const glm::mat3 r = glm::mat3_cast(t.rotation());
  // Each turned axis adds its absolute share to the world box. Half sizes (2, 1, 1) turned 90
  // degrees about y reach (1, 1, 2).
  const Vec3 reach = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
  return {c, reach};
}

namespace {

// One bad component rejects the whole vector. The setters pass the current value as the fallback,
// so bad input changes nothing.
Vec3 finiteOr(const Vec3& v, const Vec3& fallback) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) ? v : fallback;
}

}  // namespace

void BoxCollider::setCenter(const Vec3& c) {
  center_ = finiteOr(c, center_);
  shapeChanged();
}

void BoxCollider::setSize(const Vec3& s) {
  const Vec3 safe = finiteOr(s, size_);
  if (safe.x < 0.0f || safe.y < 0.0f || safe.z < 0.0f)
    Log::warning("BoxCollider on \"{}\": a negative size counts as its length", object().name());
  size_ = glm::abs(safe);
  shapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center_;
  s.size = size_;
  return s;
}

void SphereCollider::setCenter(const Vec3& c) {
  center_ = finiteOr(c, center_);
  shapeChanged();
}

void SphereCollider::setRadius(float r) {
  // A negative radius counts as its length, and NaN or infinity keeps the old one.
  radius_ = std::isfinite(r) ? std::fabs(r) : radius_;
  shapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center_;
  s.radius = radius_;
  return s;
}

void CapsuleCollider::setCenter(const Vec3& c) {
  center_ = finiteOr(c, center_);
  shapeChanged();
}
void CapsuleCollider::setRadius(float r) {
  radius_ = std::isfinite(r) ? std::fabs(r) : radius_;
  shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
  height_ = std::isfinite(h) ? std::fabs(h) : height_;
  shapeChanged();
}
void CapsuleCollider::setDirection(int axisIndex) {
  if (axisIndex < 0 || axisIndex > 2) {
    Log::warning("CapsuleCollider on \"{}\": axis {} is not 0, 1 or 2; keeping {}", object().name(),
                 axisIndex, direction_);
    return;
  }
  direction_ = axisIndex;
  shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center_;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<unsigned> indices) {
  // The lists are shared as const and replaced whole, so `shape` hands them over without copying,
  // and a description taken earlier keeps its old mesh intact.
  vertices_ = std::make_shared<const std::vector<Vec3>>(std::move(vertices));
  indices_ = std::make_shared<const std::vector<unsigned>>(std::move(indices));
  shapeChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.vertices = vertices_;
  s.indices = indices_;
  return s;
}

ColliderShape PlaneCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Plane;
  return s;
}

}  // namespace engine
