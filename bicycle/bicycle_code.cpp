/*
 * Turns the rider's inputs into wheel torques, brake torques, a steering angle and a centre of
 * mass, once per physics step. start() must run first: it resolves the references and scales the
 * powers, and switches the component off when a needed part is absent. fixedUpdate() then places
 * the models and probes the ground, applies pedals, brakes, steering and rider weight, and last
 * handles restart and falls. Later blocks can override what earlier ones set, so their order
 * matters. They share the CoM marker, whose position reaches the body only through copyCoM().
 */
#include "bicycle/bicycle_code.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "bicycle/controlHub.h"
#include "bicycle/pedalControls.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshRenderer.h"

namespace bicycle {

namespace {
const engine::Vec3 kBlack{0.05f, 0.05f, 0.05f}, kGreen{0.1f, 0.8f, 0.2f}, kRed{0.9f, 0.1f, 0.1f};
}  // namespace

void bicycle_code::reflect(engine::Reflector<bicycle_code>& r) {
  r.field("coll_frontWheel", &bicycle_code::coll_frontWheel)
      .field("coll_rearWheel", &bicycle_code::coll_rearWheel)
      .field("meshFrontWheel", &bicycle_code::meshFrontWheel)
      .field("meshRearWheel", &bicycle_code::meshRearWheel)
      .field("CoM", &bicycle_code::CoM)
      .field("rearPendulumn", &bicycle_code::rearPendulumn)
      .field("steeringWheel", &bicycle_code::steeringWheel)
      .field("suspensionFront_down", &bicycle_code::suspensionFront_down)
      .field("crashAngle01", &bicycle_code::crashAngle01)
      .field("crashAngle02", &bicycle_code::crashAngle02)
      .field("crashAngle03", &bicycle_code::crashAngle03)
      .field("crashAngle04", &bicycle_code::crashAngle04)
      .field("normalCoM", &bicycle_code::normalCoM)
      .field("CoMWhenCrahsed", &bicycle_code::CoMWhenCrahsed)
      .field("frontBrakePower", &bicycle_code::frontBrakePower)
      .field("LegsPower", &bicycle_code::LegsPower)
      .field("airRes", &bicycle_code::airRes)
      .field("crashed", &bicycle_code::crashed)
      .field("isFrontWheelInAir", &bicycle_code::isFrontWheelInAir)
      .field("stiffPowerGain", &bicycle_code::stiffPowerGain)
      .field("tmpMassShift", &bicycle_code::tmpMassShift)
      .field("traceAngles", &bicycle_code::traceAngles)
      .field("tracePosition", &bicycle_code::tracePosition)
      .field("traceSpeed", &bicycle_code::traceSpeed)
      .operation("RearSuspensionRestoration", &bicycle_code::RearSuspensionRestoration)
      .operation("FrontSuspensionRestoration", &bicycle_code::FrontSuspensionRestoration);
}

// Rounds in tenths: 5 m/s gives 180 tenths, so 18.0. Anything slower than about 0.014 m/s becomes
// exactly 0, which is what lets the standstill test of the reverse toggle succeed.
float bicycle_code::speedKmh(float metresPerSecond) {
  return static_cast<float>(engine::mathf::roundToInt(std::fabs(metresPerSecond) * 3.6f * 10.0f)) * 0.1f;
}

// A smooth curve from 20 degrees at rest to 1 degree at 100 km/h and beyond. At 50 km/h it is
// halfway: 20 - 19 * 0.5 = 10.5.
float bicycle_code::steeringLimit(float speed) {
  const float t = std::clamp(speed / 100.0f, 0.0f, 1.0f);
  return 20.0f - 19.0f * (3.0f * t * t - 2.0f * t * t * t);
}

// A negative result drives the wheel backwards, and the speed term eats it up as the bicycle gains
// pace. With a legsPower of 1000 and a vertical of 0.9 it is -450 at rest and 0 at 9 km/h.
float bicycle_code::reverseTorque(float legsPower, float vertical, float speed) {
  return 50.0f * speed - 0.5f * legsPower * vertical;
}

// Roll runs from 0 to 360, so 15 and 345 are the same lean to either side. The lean only decides
// whether the result jumps to 0.5 and is not added to it: at 30 km/h the speed part is 0.1, so a
// roll of 6 (lean 0.2) returns 0.1 and a roll of 15 (lean 0.5) returns 0.5.
float bicycle_code::wheelieRaise(float roll, float speed) {
  float lean = 0.0f;
  if (roll < 70.0f)
    lean = std::min(roll / 30.0f, 0.5f);
  else if (roll > 290.0f)
    lean = std::min((360.0f - roll) / 30.0f, 0.5f);
  const float s = speed / 3.0f / 100.0f;
  return s + lean > 0.5f ? 0.5f : s;
}

// Without a stunt controller this is false, so falls are then never suspended.
bool bicycle_code::stuntRunning() const {
  const pedalControls* stunts = linkToStunt.get();
  return stunts && stunts->stuntIsOn;
}

void bicycle_code::copyCoM() {
  if (body_ && CoM) body_->setCenterOfMass(CoM->transform().localPosition());
}

void bicycle_code::paint(const engine::ObjectRef& wheel, engine::Vec3 rgb) {
  auto* renderer = wheel ? wheel->getComponent<engine::MeshRenderer>() : nullptr;
  if (!renderer) return;
  for (int i = 0; i < static_cast<int>(renderer->materials.size()); ++i)
    if (engine::Material* m = renderer->material(i)) m->color = engine::Color(rgb.x, rgb.y, rgb.z, 1.0f);
}

void bicycle_code::start() {
  body_ = object().getComponent<engine::RigidBody>();
  if (!body_ || !coll_frontWheel || !coll_rearWheel || !CoM) {
    engine::Log::error(
        "bicycle_code on \"{}\": needs a rigid body, both wheel colliders and the CoM marker; "
        "the bicycle stays still",
        object().name());
    setEnabled(false);
    return;
  }
  rearPend = static_cast<bool>(rearPendulumn);
  frontWheelAPD = coll_frontWheel->forceAppPointDistance;
  outsideControls = controlHub::find(world(), "bicycle_code");
  if (engine::Object* p = world().find("bicycle_pedals")) {
    pedals = p->ref();
    linkToStunt = p->getComponent<pedalControls>();
  }
  // The tensor is read before the centre of mass moves and written back after, so the body keeps
  // the inertia it had at first.
  const engine::Vec3 inertia = body_->inertiaTensor();
  body_->setCenterOfMass(CoM->transform().localPosition());
  body_->setInertiaTensor(inertia);
  paint(meshFrontWheel, kBlack);
  paint(meshRearWheel, kBlack);
  body_->setInterpolate(true);
  // Scaled in place, so both fields hold working values from here on, and the skid sound compares
  // brake torque with the scaled one. Running start() again would multiply them again.
  frontBrakePower *= 30.0f;
  LegsPower *= 20.0f;
  // Kept as the values to return to after a wheelie or front braking; the cast cuts off any
  // fraction.
  normalRearSuspSpring = static_cast<int>(coll_rearWheel->suspensionSpring.spring);
  normalFrontSuspSpring = static_cast<int>(coll_frontWheel->suspensionSpring.spring);
  baseDistance =
      coll_frontWheel->transform().localPosition().z - coll_rearWheel->transform().localPosition().z;
  // This offset lasts only without a swing arm. With one, ApplyLocalPositionToVisuals() sets the
  // rear model's position anew in each step.
  if (engine::Transform* rearModel = coll_rearWheel->transform().firstChild()) {
    engine::Vec3 p = rearModel->localPosition();
    p.y += coll_rearWheel->suspensionDistance * -0.25f;
    rearModel->setLocalPosition(p);
  }
  engine::Transform& rc = coll_rearWheel->transform();
  engine::Vec3 p = rc.localPosition();
  // Brings the collider 5 percent nearer to its parent's origin in height: -0.4 becomes -0.38.
  p.y -= p.y / 20.0f;
  rc.setLocalPosition(p);
}

// Stands the wheel model one radius above the point where a ray down the suspension hits, or hangs
// it at full travel when nothing is hit. The collider's object name tells front from rear. The
// front wheel also sets isFrontWheelInAir, so this must run before the brake and coasting blocks
// that read it.
void bicycle_code::ApplyLocalPositionToVisuals(engine::WheelCollider& collider) {
  engine::Transform& t = collider.transform();
  engine::Transform* visual = t.firstChild();
  if (!visual) return;
  const bool front = collider.object().name() == "coll_front_wheel";
  const bool rear = collider.object().name() == "coll_rear_wheel";
  const engine::Vec3 centre = t.transformPoint(collider.center);
  if (!(rear && !rearPend)) {
    engine::RaycastHit hit;
    engine::RayQuery q;
    q.maxDistance = collider.suspensionDistance + collider.radius;
    q.hitTriggers = false;
    // The bicycle's own colliders sit on its layer, which its ground probe looks through.
    if (object().layer() != 0) q.layerMask &= ~(1u << static_cast<unsigned>(object().layer()));
    auto* physics = engine().system<engine::PhysicsWorld>();
    const bool ground = physics && physics->raycast(engine::Ray{centre, -t.up()}, hit, q);
    if (ground)
      visual->setPosition(hit.point + t.up() * collider.radius);
    else
      visual->setPosition(centre - t.up() * collider.suspensionDistance);
    if (front) isFrontWheelInAir = !ground;
  }
  const engine::Vec3 e = visual->localEulerAngles();
  visual->setLocalEulerAngles({e.x, collider.steerAngle - e.z, e.z});
  // Degrees turned in one step: 100 rpm with a step of 0.02 s gives 100 / 60 * 360 * 0.02 = 12.
  visual->rotate(engine::Vec3(1, 0, 0), collider.rpm() / 60.0f * 360.0f * time().fixedDeltaTime);
}

void bicycle_code::RearSuspensionRestoration() {
  if (coll_rearWheel) coll_rearWheel->suspensionSpring.spring = static_cast<float>(normalRearSuspSpring);
}

// The first call after front braking drops the spring to sprWeakness; each call then adds 500
// until the normal value is reached. From 0 to 30000 takes 60 calls.
void bicycle_code::FrontSuspensionRestoration(int sprWeakness) {
  if (!coll_frontWheel) return;
  float& spring = coll_frontWheel->suspensionSpring.spring;
  if (forgeBlocked) {
    spring = static_cast<float>(sprWeakness);
    forgeBlocked = false;
  }
  if (spring < static_cast<float>(normalFrontSuspSpring)) spring += 500.0f;
}

// Runs after the plain pedalling code and replaces its torque, centre of mass and angular drag.
// The torque is fixed at 1.2 times LegsPower, however far Vertical is above 0.9.
void bicycle_code::wheelieDrive(const engine::Vec3& e) {
  engine::WheelCollider& front = *coll_frontWheel;
  engine::WheelCollider& rear = *coll_rearWheel;
  front.brakeTorque = 0.0f;
  rear.motorTorque = LegsPower * 1.2f;
  paint(meshRearWheel, kGreen);
  body_->setAngularDrag(20.0f);
  engine::Transform& com = CoM->transform();
  engine::Vec3 c = com.localPosition();
  // Puts the mass behind the middle so that the front lifts. A wheelbase of 1.4 m gives -(-1 +
  // 1.38) = -0.38 plus the rider's shift, and a height of -0.493 before the raise is taken off.
  c.z = tmpMassShift - (baseDistance / -1.4f + 1.38f);
  c.y = -(baseDistance / -2.8f + 0.995f) - wheelieRaise(e.z, bikeSpeed);
  c.y += 0.002f;
  com.setLocalPosition(c);
  copyCoM();
  rear.suspensionSpring.spring = 200000.0f;
}

// The marker keeps its place between steps, so above 1 km/h the mass creeps up and forward for as
// long as the brake is held. The caller has checked that Vertical is below 0, hence the minus sign
// that makes the torque positive.
void bicycle_code::frontBrakeBlock(const engine::Vec3& e) {
  const controlHub& hub = *outsideControls;
  coll_frontWheel->brakeTorque = frontBrakePower * -hub.Vertical;
  coll_rearWheel->motorTorque = 0.0f;
  engine::Transform& com = CoM->transform();
  engine::Vec3 c = com.localPosition();
  if (bikeSpeed > 1.0f) {
    // With a scaled brake power of 100 and no rider shift, the mass rises 0.005 per step.
    c.y += frontBrakePower / 20000.0f + tmpMassShift / 50.0f - (hub.rearBrakeOn ? 0.0025f : 0.0f);
    c.z += 0.0025f;
  } else if ((e.z < 45.0f || e.z > 315.0f) && (e.x < 5.0f || e.x > 355.0f)) {
    c.y = normalCoM;
  }
  if (c.y >= -0.2f) c.y = -0.2f;
  // The forward limit grows with mass: a body of 100 kg stops at 0.2 + 0.2 = 0.4.
  const float zCeiling = body_->mass() / 500.0f + 0.2f;
  if (c.z >= zCeiling) c.z = zCeiling;
  com.setLocalPosition(c);
  copyCoM();
  paint(meshFrontWheel, kRed);
  // Tells FrontSuspensionRestoration() to start again from the weak spring once the brake is let
  // go.
  forgeBlocked = true;
}

// Runs in every step in which restartBike is set and stops all motion each time, so a held request
// keeps lifting the bicycle. Of the old rotation only the heading is kept.
void bicycle_code::restart() {
  const controlHub& hub = *outsideControls;
  engine::Transform& t = transform();
  if (hub.fullRestartBike) {
    body_->setPosition(kStartPosition);
    body_->setRotation(engine::identityRotation());
  }
  crashed = false;
  body_->setPosition(body_->position() + engine::Vec3(0.0f, kRestartLift, 0.0f));
  body_->setRotation(engine::quatFromEuler(0.0f, t.localEulerAngles().y, 0.0f));
  body_->setVelocity(engine::Vec3(0.0f));
  body_->setAngularVelocity(engine::Vec3(0.0f));
  CoM->transform().setLocalPosition({0.0f, normalCoM, 0.0f});
  for (engine::WheelCollider* w : {coll_frontWheel.get(), coll_rearWheel.get()})
    w->motorTorque = w->brakeTorque = 0.0f;
  copyCoM();
}

void bicycle_code::fixedUpdate() {
  // Without a hub the step ends here, and bikeSpeed keeps its last value.
  if (!body_ || !outsideControls || !coll_frontWheel || !coll_rearWheel || !CoM) return;
  controlHub& hub = *outsideControls;
  engine::WheelCollider& front = *coll_frontWheel;
  engine::WheelCollider& rear = *coll_rearWheel;
  engine::Transform& com = CoM->transform();
  auto setCoM = [&](auto&& change) {
    engine::Vec3 c = com.localPosition();
    change(c);
    com.setLocalPosition(c);
  };
  const bool stunt = stuntRunning();

  // Models in line with the colliders.
  ApplyLocalPositionToVisuals(front);
  ApplyLocalPositionToVisuals(rear);
  engine::Transform* frontModel = front.transform().firstChild();
  engine::Transform* rearModel = rear.transform().firstChild();
  if (rearPend && rearModel) {
    const engine::Vec3 e = rearPendulumn->transform().localEulerAngles();
    rearPendulumn->transform().setLocalEulerAngles({rearModel->localPosition().y * 100.0f - 8.0f, e.y, e.z});
  }
  if (suspensionFront_down && frontModel) {
    engine::Transform& fork = suspensionFront_down->transform();
    engine::Vec3 f = fork.localPosition();
    f.y = frontModel->localPosition().y - 0.15f;
    fork.setLocalPosition(f);
    engine::Vec3 w = frontModel->localPosition();
    // A fork height of -0.3 moves the wheel model by 0.1 / -5 = -0.02. The shift does not build
    // up, because the model was placed afresh earlier in this step.
    w.z += (f.y + 0.4f) / -5.0f;
    frontModel->setLocalPosition(w);
  }
  // Both wheels go back to black first, so a colour painted below belongs to this step alone.
  paint(meshFrontWheel, kBlack);
  paint(meshRearWheel, kBlack);

  const float speed = glm::length(body_->velocity());
  // Once fallen, the low drags set by the fall code stay in force until a restart.
  if (!crashed) {
    body_->setDrag(speed / 210.0f * airRes);
    body_->setAngularDrag(speed / 20.0f + 7.0f);
  }
  bikeSpeed = speedKmh(speed);
  // Lowers the point where the front wheel's forces act as speed grows: 0.1 at rest becomes 0.05
  // at 50 km/h.
  front.forceAppPointDistance = std::max(frontWheelAPD + bikeSpeed / -1000.0f, 0.001f);
  const engine::Vec3 e = transform().localEulerAngles();

  // Pedalling.
  bool wheelie = false;
  if (!crashed && hub.Vertical > 0.0f) {
    if (!isReverseOn) {
      front.brakeTorque = 0.0f;
      rear.motorTorque = LegsPower * hub.Vertical;
    } else {
      rear.motorTorque = reverseTorque(LegsPower, hub.Vertical, bikeSpeed);
    }
    paint(meshRearWheel, kGreen);
    setCoM([&](engine::Vec3& c) {
      c.z = tmpMassShift;
      c.y = normalCoM;
    });
    copyCoM();
    // Exactly 0.9 still counts as plain pedalling; the wheelie needs more, and is not available in
    // reverse.
    if (hub.Vertical > 0.9f && !isReverseOn) {
      wheelieDrive(e);
      wheelie = true;
    }
  }
  if (!wheelie) RearSuspensionRestoration();

  if (!crashed && hub.Vertical < 0.0f && !isFrontWheelInAir)
    frontBrakeBlock(e);
  else
    FrontSuspensionRestoration(0);

  // Rear brake: it holds the rear wheel, and the longer it is held the more the rear slides.
  if (!crashed && hub.rearBrakeOn) {
    rear.brakeTorque = frontBrakePower * 0.5f;
    if (e.x > 180.0f && e.x < 350.0f) setCoM([&](engine::Vec3& c) { c.z = tmpMassShift; });
    front.forceAppPointDistance = 0.25f;
    // Sideways grip wears off step by step. At 30 km/h the gain grows by 0.022 per step up to 0.8;
    // after 19 steps it is 0.418, so stiffness falls to 0.482, below the 0.5 at which the rear
    // counts as sliding.
    stiffPowerGain = std::min(stiffPowerGain + bikeSpeed / -10000.0f + 0.025f, bikeSpeed / -300.0f + 0.9f);
    setCoM([&](engine::Vec3& c) { c.z = std::min(c.z + 0.05f, 0.5f); });
    rear.sidewaysFriction.stiffness = 0.9f - stiffPowerGain;
    paint(meshRearWheel, kRed);
  } else {
    rear.brakeTorque = 0.0f;
    // Grip returns at 0.05 per step, so a gain of 0.8 is gone after 16 steps.
    stiffPowerGain = std::max(stiffPowerGain - 0.05f, 0.0f);
    rear.sidewaysFriction.stiffness = front.sidewaysFriction.stiffness = 1.0f - stiffPowerGain;
  }

  if (!crashed && hub.reverse && bikeSpeed <= 0.0f) {
    // Clearing the request makes it flip reverse just once. While the bicycle still moves, this
    // code leaves the request set.
    hub.reverse = false;
    isReverseOn = !isReverseOn;
  }

  tempMaxWheelAngle = steeringLimit(bikeSpeed);
  if (!crashed && hub.Horizontal != 0.0f) {
    front.steerAngle = tempMaxWheelAngle * hub.Horizontal;
    if (steeringWheel) {
      const engine::Quat q = front.transform().rotation();
      steeringWheel->transform().setRotation(q * engine::quatFromEuler(0.0f, front.steerAngle, q.z));
    }
  } else {
    front.steerAngle = 0.0f;
  }

  // The rider's weight.
  if (hub.VerticalMassShift != 0.0f) {
    // A full input of 1 shifts the mass by 0.08. The value is remembered because the pedalling,
    // wheelie and coasting code build their own position from it.
    tmpMassShift = hub.VerticalMassShift / 12.5f;
    setCoM([&](engine::Vec3& c) { c.z = tmpMassShift; });
    copyCoM();
  }
  if (hub.HorizontalMassShift != 0.0f) {
    setCoM([&](engine::Vec3& c) { c.x = hub.HorizontalMassShift / 40.0f; });
    copyCoM();
  }

  // Coasting puts the centre of mass back and lets the wheels roll free.
  if ((!crashed && hub.Vertical == 0.0f && !hub.rearBrakeOn && !stunt) ||
      (hub.Vertical < 0.0f && isFrontWheelInAir)) {
    // The second case is front braking with that wheel off the ground, which frontBrakeBlock()
    // does not handle.
    setCoM([&](engine::Vec3& c) {
      c.y = normalCoM;
      c.z = tmpMassShift;
    });
    front.motorTorque = front.brakeTorque = rear.motorTorque = rear.brakeTorque = 0.0f;
    copyCoM();
  }
  // The remembered shift is dropped only in plain riding; a wheelie, either brake or a stunt keeps
  // it.
  if (hub.VerticalMassShift == 0.0f && hub.Vertical >= 0.0f && hub.Vertical <= 0.9f && !hub.rearBrakeOn &&
      !stunt) {
    setCoM([](engine::Vec3& c) { c.z = 0.0f; });
    tmpMassShift = 0.0f;
  }
  // While pedalling or rear braking, the sideways shift stays where the last input put it.
  if (hub.HorizontalMassShift == 0.0f && hub.Vertical <= 0.0f && !hub.rearBrakeOn)
    setCoM([](engine::Vec3& c) { c.x = 0.0f; });

  if (hub.restartBike) restart();

  // A fall: roll or pitch inside its window while no stunt runs.
  const engine::Vec3 now = transform().localEulerAngles();
  // Angles run from 0 to 360, so one window covers both sides: with 70 to 290, a roll of 280 (80
  // degrees the other way) is a fall and 300 is not.
  if (!stunt &&
      (inWindow(now.z, crashAngle01, crashAngle02) || inWindow(now.x, crashAngle03, crashAngle04))) {
    body_->setDrag(0.1f);
    body_->setAngularDrag(0.01f);
    // This block repeats while the bicycle lies inside a window, so the flag limits the message to
    // the first step.
    if (!crashed) engine::Log::info("The bicycle fell (roll {:.0f}, pitch {:.0f})", now.z, now.x);
    crashed = true;
    com.setLocalPosition({0.0f, CoMWhenCrahsed, 0.0f});
    copyCoM();
  }
  // Stops torque set earlier in this same step from driving a bicycle that has just fallen.
  if (crashed) rear.motorTorque = 0.0f;
  traceAngles = now;
  tracePosition = body_->position();
  traceSpeed = bikeSpeed;
}

}  // namespace bicycle
