/*
 * Carries a rigid body on ray-probed wheels and drives it through their grip. A wheel registers
 * with the physics scene while enabled, and solveWheels() handles the wheels of one body together.
 * A first pass probes the ground, applies the suspension and turns the resulting load into grip
 * limits; a second, repeated pass solves brake and grip within those limits. Both work on local
 * copies of the body's velocities, written back at the end, so each push sees the ones before it.
 * The results stay on the wheel for the read-out methods.
 */
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

namespace engine {

WheelCollider::~WheelCollider() = default;

void WheelCollider::reflect(Reflector<WheelCollider>& r) {
  r.field("center", &WheelCollider::center)
      .field("radius", &WheelCollider::radius)
      .field("suspensionDistance", &WheelCollider::suspensionDistance)
      .field("suspensionSpring", &WheelCollider::suspensionSpring)
      .field("mass", &WheelCollider::mass)
      .field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
      .field("forwardFriction", &WheelCollider::forwardFriction)
      .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
      .field("motorTorque", &WheelCollider::motorTorque)
      .field("brakeTorque", &WheelCollider::brakeTorque)
      .field("steerAngle", &WheelCollider::steerAngle);
}

void WheelCollider::onEnable() {
  world_ = engine().system<PhysicsWorld>();
  if (!world_) {
    Log::warning("WheelCollider on \"{}\": there is no physics world; the wheel does nothing",
                 object().name());
    return;
  }
  // A missing body only earns a warning: the wheel is registered all the same.
  if (!attachedRigidBody())
    Log::warning("WheelCollider on \"{}\": no rigid body on it or above it yet; it waits for one",
                 object().name());
  world_->scene().addWheel(*this);
}

void WheelCollider::onDisable() {
  if (world_) world_->scene().removeWheel(*this);
  world_ = nullptr;
  grounded_ = false;
}

RigidBody* WheelCollider::attachedRigidBody() const {
  return const_cast<Object&>(object()).getComponentInParent<RigidBody>();
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  // The suspension travel still left, which is how far the wheel hangs below `center`: a distance
  // of 0.3 with 0.1 compressed puts it 0.2 lower.
  const float travel = std::max(0.0f, suspensionDistance) - compression_;
  position = t.transformPoint(center) - t.up() * travel;
  // The rightmost turn applies first: the wheel spins about its own axle, then the axle is
  // steered, then the object's rotation carries both.
  rotation = t.rotation() * glm::angleAxis(glm::radians(steerAngle), axis::up) *
             glm::angleAxis(glm::radians(spinAngle_), axis::right);
}

namespace detail {

namespace {

constexpr int kIterations = 8;
constexpr float kStopBias = 0.2f;  // share of a hard stop's overlap removed per step

struct WheelContact {
  WheelCollider* wheel = nullptr;
  btVector3 at, normal, forward, side, groundVelocity;
  float load = 0.0f;          // newtons
  float forwardLimit = 0.0f;  // newton-seconds this step
  float sideLimit = 0.0f;
  float inertia = 1.0f;  // kg·m²
  float radius = 0.5f;
  float forwardImpulse = 0.0f, sideImpulse = 0.0f, brakeImpulse = 0.0f;
  RigidBody* ground = nullptr;    // a body the wheel stands on, pushed back by the wheel's forces
  btVector3 groundPush{0, 0, 0};  // suspension and hard stop, newton-seconds this step
};

}  // namespace

void PhysicsScene::solveWheels(BodyRecord& b, float dt) {
  btRigidBody& body = *b.body;
  body.activate(true);
  const float invMass = body.getInvMass();
  const btMatrix3x3& invInertia = body.getInvInertiaTensorWorld();
  const btVector3 com = body.getWorldTransform().getOrigin();
  const btVector3 linearFactor = body.getLinearFactor();
  const btVector3 angularFactor = body.getAngularFactor();
  btVector3 v = body.getLinearVelocity();
  btVector3 w = body.getAngularVelocity();

  auto pointVelocity = [&](const btVector3& at) { return v + w.cross(at - com); };
  // Changes the working velocities at once, as an impulse at that point would; the factors keep
  // locked axes of the body still.
  auto push = [&](const btVector3& impulse, const btVector3& at) {
    v += impulse * invMass * linearFactor;
    w += (invInertia * (at - com).cross(impulse)) * angularFactor;
  };
  // The mass a push at `at` along `dir` has to move, counting the turn it causes. Multiplying it
  // by a wanted speed change gives the impulse. It is 0 when the body cannot yield that way, and
  // the callers then apply nothing.
  auto effectiveMass = [&](const btVector3& at, const btVector3& dir) {
    const btVector3 rn = (at - com).cross(dir);
    const float k = invMass * (dir * linearFactor).dot(dir) + (invInertia * rn * angularFactor).dot(rn);
    return k > 1e-9f ? 1.0f / k : 0.0f;
  };

  std::vector<WheelContact> contacts;
  contacts.reserve(b.wheels.size());
  for (WheelCollider* wc : b.wheels) {
    WheelCollider& wheel = *wc;
    // Written as !(x > 0) so that a NaN radius or mass counts as bad too.
    const bool bad = !(wheel.radius > 0.0f) || !(wheel.mass > 0.0f) || wheel.suspensionDistance < 0.0f ||
                     wheel.suspensionSpring.spring < 0.0f || wheel.suspensionSpring.damper < 0.0f ||
                     wheel.brakeTorque < 0.0f;
    // This runs each step, so the flag keeps a badly set wheel from filling the log.
    if (bad && !wheel.warned_) {
      Log::warning(
          "WheelCollider on \"{}\": radius and mass must be positive, suspension, spring, damper and "
          "brake not negative; using safe values",
          wheel.object().name());
      wheel.warned_ = true;
    }
    const float r = wheel.radius > 0.0f ? wheel.radius : 0.5f;
    const float travel = std::max(0.0f, wheel.suspensionDistance);
    const float inertia = 0.5f * (wheel.mass > 0.0f ? wheel.mass : 20.0f) * r * r;
    const float brake = std::max(0.0f, wheel.brakeTorque);
    const Transform& t = wheel.transform();
    const Vec3 up = t.up();
    const Vec3 top = t.transformPoint(wheel.center);

    // The motor acts on the spin alone; the body feels it later, through the grip. With radius 0.5
    // and mass 20 the inertia is 2.5, so a torque of 100 over 0.02 s adds 0.8 rad/s.
    wheel.omega_ += wheel.motorTorque / inertia * dt;
    RaycastHit hit;
    RayQuery q;
    q.maxDistance = travel + r;
    q.hitTriggers = false;
    if (!raycast(Ray{top, -up}, hit, q, &body)) {
      // In the air the wheel spins freely; the brake still holds it.
      const float stop = brake / inertia * dt;
      // The brake may take away the whole spin but never reverse it.
      wheel.omega_ =
          std::fabs(wheel.omega_) <= stop ? 0.0f : wheel.omega_ - std::copysign(stop, wheel.omega_);
      wheel.grounded_ = false;
      wheel.compression_ = 0.0f;
      // Forgets the last compression, so that the first step after landing has no compression
      // speed and the damper does not kick.
      wheel.lastCompression_ = -1.0f;
      continue;
    }

    // The ray runs from the fully compressed centre, so the radius comes off first. With radius
    // 0.5, travel 0.3 and a hit at 0.7, the extension is 0.2 and the compression 0.1.
    const float extension = std::clamp(hit.distance - r, 0.0f, travel);
    const float c = travel - extension;
    const JointSpring& s = wheel.suspensionSpring;
    const float speed = wheel.lastCompression_ >= 0.0f ? (c - wheel.lastCompression_) / dt : 0.0f;
    const float springForce =
        std::max(0.0f, s.spring) * (c - std::clamp(s.targetPosition, 0.0f, 1.0f) * travel);
    const float dampForce = std::max(0.0f, s.damper) * speed;
    WheelContact k;
    k.wheel = &wheel;
    k.normal = toBt(hit.normal);
    k.at = toBt(hit.point);
    const btVector3 up3 = toBt(up);
    // The damper can outweigh the spring while the suspension extends; the floor at 0 keeps the
    // wheel from pulling the body down.
    float impulse = std::max(0.0f, springForce + dampForce) * dt;
    // A spring too stiff for the step (a wheelie's hard rear spring) would throw the body past
    // the relaxed point within one step and pump energy in: it pushes at most what moves the
    // contact back to the relaxed point in one step.
    const float relaxed = std::clamp(s.targetPosition, 0.0f, 1.0f) * travel;
    const float approach = -pointVelocity(k.at).dot(k.normal);
    // The speed that closes the gap in one step, plus the approach speed to cancel first: 0.02 m
    // past the relaxed point at a step of 0.02 s is 1 m/s, and with an approach of 0.5 m/s the cap
    // is 1.5 m/s times the effective mass.
    const float cap = effectiveMass(k.at, k.normal) * std::max(0.0f, (c - relaxed) / dt + approach);
    impulse = std::min(impulse, cap);
    push(k.normal * impulse, k.at);
    k.groundPush = k.normal * impulse;
    if (hit.distance < r) {
      // Fully compressed and still closer: the hard stop holds the body like a contact.
      const float overlap = r - hit.distance;
      const float closing = pointVelocity(k.at).dot(up3);
      // Aims for a gentle separating speed instead of removing the overlap at once: 0.01 m at a
      // step of 0.02 s asks for 0.1 m/s. A body already leaving faster gets no push, since the
      // stop never pulls.
      const float stop = std::max(0.0f, effectiveMass(k.at, up3) * (kStopBias * overlap / dt - closing));
      push(up3 * stop, k.at);
      k.groundPush += up3 * stop;
      impulse += stop;
    }
    // Includes the hard stop, so a bottomed-out wheel gains grip from the full force it carries.
    k.load = impulse / dt;

    const Vec3 steered = glm::angleAxis(glm::radians(wheel.steerAngle), up) * t.forward();
    Vec3 forward = steered - hit.normal * glm::dot(steered, hit.normal);
    // With the steered direction almost along the ground normal nothing is left after the
    // projection, and normalizing it would fail; the object's right axis gives a direction
    // instead.
    if (glm::dot(forward, forward) < 1e-8f) forward = glm::cross(t.right(), hit.normal);
    forward = glm::normalize(forward);
    k.forward = toBt(forward);
    k.side = toBt(glm::cross(hit.normal, forward));
    // Moved only after the suspension has pushed the body at the contact point, so this offset
    // changes the leverage of the grip and not of the springs.
    k.at += k.normal * wheel.forceAppPointDistance;
    RigidBody* ground = hit.rigidBody.get();
    // A kinematic ground gets no push back, yet its velocity below still counts, so a moving
    // platform carries the wheel along.
    if (ground && !ground->isKinematic()) k.ground = ground;
    k.groundVelocity = ground ? toBt(ground->pointVelocity(hit.point)) : btVector3(0, 0, 0);
    k.inertia = inertia;
    k.radius = r;
    const btVector3 rel = pointVelocity(k.at) - k.groundVelocity;
    const float forwardSlip = rel.dot(k.forward) - wheel.omega_ * r;
    const float sideSlip = rel.dot(k.side);
    // Load times dt is the impulse pressing the wheel down this step, and the curve scales it by
    // slip. The slip is taken once here, so the limits stay fixed while the passes below iterate.
    k.forwardLimit = wheel.forwardFriction.evaluate(forwardSlip) * k.load * dt;
    k.sideLimit = wheel.sidewaysFriction.evaluate(sideSlip) * k.load * dt;

    wheel.grounded_ = true;
    wheel.compression_ = c;
    wheel.lastCompression_ = c;
    wheel.hit_.point = hit.point;
    wheel.hit_.normal = hit.normal;
    wheel.hit_.forwardDir = forward;
    wheel.hit_.sidewaysDir = fromBt(k.side);
    wheel.hit_.force = k.load;
    wheel.hit_.forwardSlip = forwardSlip;
    wheel.hit_.sidewaysSlip = sideSlip;
    wheel.hit_.collider = hit.collider;
    contacts.push_back(k);
  }

  // Brake, rolling grip and sideways grip of all wheels, solved together a few times over so
  // each wheel sees what the others did to the body.
  for (int it = 0; it < kIterations; ++it) {
    for (WheelContact& k : contacts) {
      WheelCollider& wheel = *k.wheel;
      const float brakeLimit = std::max(0.0f, wheel.brakeTorque) * dt;
      if (brakeLimit > 0.0f) {
        // Clamps the running total and applies only the change, so a later pass can take back what
        // an earlier one overdid. With inertia 2.5 and spin 10, stopping needs -25; a brake of 500
        // over 0.02 s allows -10, so the spin falls to 6.
        const float total = std::clamp(k.brakeImpulse - wheel.omega_ * k.inertia, -brakeLimit, brakeLimit);
        wheel.omega_ += (total - k.brakeImpulse) / k.inertia;
        k.brakeImpulse = total;
      }
      const float mass = effectiveMass(k.at, k.forward);
      if (mass > 0.0f) {
        // The speed at which the tyre slides over the ground: zero when the spin matches the
        // rolling speed.
        const float u = (pointVelocity(k.at) - k.groundVelocity).dot(k.forward) - wheel.omega_ * k.radius;
        // A grip impulse changes both the body's speed and the wheel's spin, so the two inverse
        // masses add up; using the body's mass alone would overshoot.
        const float m = 1.0f / (1.0f / mass + k.radius * k.radius / k.inertia);
        const float total = std::clamp(k.forwardImpulse - u * m, -k.forwardLimit, k.forwardLimit);
        const float delta = total - k.forwardImpulse;
        k.forwardImpulse = total;
        push(k.forward * delta, k.at);
        // The opposite side of the push: grip that drives the body forward slows the wheel by the
        // same impulse times the radius.
        wheel.omega_ -= delta * k.radius / k.inertia;
      }
      const float sideMass = effectiveMass(k.at, k.side);
      if (sideMass > 0.0f) {
        const float u = (pointVelocity(k.at) - k.groundVelocity).dot(k.side);
        const float total = std::clamp(k.sideImpulse - u * sideMass, -k.sideLimit, k.sideLimit);
        push(k.side * (total - k.sideImpulse), k.at);
        k.sideImpulse = total;
      }
    }
  }

  // What the wheels did to the bicycle they do, reversed, to a movable ground (a see-saw, a loose
  // plank), at the contact point.
  for (const WheelContact& k : contacts) {
    if (!k.ground) continue;
    const btVector3 total = k.groundPush + k.forward * k.forwardImpulse + k.side * k.sideImpulse;
    // The total spans all passes, so the ground is pushed once per wheel, after the solving is
    // done.
    k.ground->addForceAtPosition(-fromBt(total), fromBt(k.at), ForceMode::Impulse);
  }

  for (WheelCollider* wc : b.wheels) {
    wc->rpm_ = wc->omega_ * 60.0f / (2.0f * std::numbers::pi_v<float>);
    // Wrapped so the angle keeps its precision on long drives; wheels in the air turn here too.
    wc->spinAngle_ = std::fmod(wc->spinAngle_ + glm::degrees(wc->omega_) * dt, 360.0f);
  }
  // Until here the body still had its old velocities; leaving early would lose every push made
  // above.
  body.setLinearVelocity(v);
  body.setAngularVelocity(w);
}

}  // namespace detail

}  // namespace engine
