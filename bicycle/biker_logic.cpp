/*
 * Drives the rider's animation from the input record and swaps the rider for a ragdoll after a
 * crash. `start` looks up the record and the bicycle's state and registers `ik` with the animator.
 * `update` then works in a fixed order: copy the joint's angles, ease the blend values towards the
 * inputs, handle a restart, recentre idle values, check for a crash, choose the gaze point and set
 * the layers by speed. `layers` and `update` leave the leg weights and `lookPoint` in fields that
 * `ik` reads. `ragdollLaunched` links crash and restart: once set, no further ragdoll is made
 * until a restart clears it.
 */
#include "bicycle/biker_logic.h"

#include <glm/geometric.hpp>

#include "bicycle/bicycle_code.h"
#include "bicycle/controlHub.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"

namespace bicycle {

namespace {

// Moves `value` at `rate` per second towards `input` while the input is off centre, never past
// it; says whether it moved.
bool follow(float input, float& value, float rate, float dt) {
  // With input -0.5, rate 8 and dt 0.02 the step is 0.16: a value of -0.3 goes to -0.46, then to
  // -0.62, which is cut to -0.5. A value of -0.8 is already past that input and jumps to -0.5 in
  // one call.
  if (input < 0.0f && value > -1.0f) {
    value -= rate * dt;
    if (value < input) value = input;
    return true;
  }
  if (input > 0.0f && value < 1.0f) {
    value += rate * dt;
    if (value > input) value = input;
    return true;
  }
  // A centred input ends here and leaves the value alone; bringing it back to 0 is the work of
  // `bikerComeback`.
  return false;
}

// Angles run from 0 to 360, so a small negative tilt shows up just below 360. A roll of -10 reads
// as 350 and passes, while 20 fails; pitch has the tighter limit of 10 degrees either way.
bool nearlyUpright(const engine::Vec3& euler) {
  return (euler.z <= 15.0f || euler.z >= 345.0f) && (euler.x <= 10.0f || euler.x >= 350.0f);
}

}  // namespace

// `myAnimator` and `bikeStatusCrashed` are not registered; `awake` and `start` fill them from the
// objects.
void biker_logic::reflect(engine::Reflector<biker_logic>& r) {
  r.field("IK_rightWeight", &biker_logic::IK_rightWeight)
      .field("IK_leftWeight", &biker_logic::IK_leftWeight)
      .field("IK_rightLegWeight", &biker_logic::IK_rightLegWeight)
      .field("IK_leftLegWeight", &biker_logic::IK_leftLegWeight)
      .field("bikerLeanAngle", &biker_logic::bikerLeanAngle)
      .field("bikerMoveAlong", &biker_logic::bikerMoveAlong)
      .field("reverseSpeed", &biker_logic::reverseSpeed)
      .field("lookPoint", &biker_logic::lookPoint)
      .field("camPoint", &biker_logic::camPoint)
      .field("poi01", &biker_logic::poi01)
      .field("distanceToPoi", &biker_logic::distanceToPoi)
      .field("IK_rightHandTarget", &biker_logic::IK_rightHandTarget)
      .field("IK_leftHandTarget", &biker_logic::IK_leftHandTarget)
      .field("IK_rightLegTarget", &biker_logic::IK_rightLegTarget)
      .field("IK_leftLegTarget", &biker_logic::IK_leftLegTarget)
      .field("ragDoll", &biker_logic::ragDoll)
      .field("ragdollLaunched", &biker_logic::ragdollLaunched)
      .field("fakeCharPhysJoint", &biker_logic::fakeCharPhysJoint)
      .field("bikeRideOn", &biker_logic::bikeRideOn)
      .field("pedalRate", &biker_logic::pedalRate)
      .operation("PlayA", &biker_logic::PlayA)
      .operation("createRagDoll", &biker_logic::createRagDoll)
      .operation("bikerComeback", &biker_logic::bikerComeback);
}

void biker_logic::awake() { myAnimator = object().getComponent<engine::Animator>(); }

void biker_logic::start() {
  ctrlHub = controlHub::find(world(), "biker_logic");
  outsideControls = ctrlHub;
  if (!myAnimator) myAnimator = object().getComponent<engine::Animator>();
  lookPoint = camPoint;
  // Looked up once. If `bikeRideOn` is assigned later, this pointer stays null and the crash check
  // in `update` does not fire unless something else sets it.
  if (bikeRideOn) bikeStatusCrashed = bikeRideOn->getComponent<bicycle_code>();
  if (myAnimator) {
    myAnimator->setLayerWeight(kReverseLayer, 0.0f);
    myAnimator->addIKHandler(*this, [this](int layer) { ik(layer); });
  } else {
    engine::Log::warning("biker_logic on \"{}\": no animator, the rider will not move", object().name());
  }
}

// The names on the left must match the caller's strings exactly, "bannyhope" included, which fires
// the differently spelled trigger "bunnyHop". A name not in the list does nothing.
void biker_logic::PlayA(std::string stunt) {
  if (!myAnimator) return;
  if (stunt == "bannyhope")
    myAnimator->setTrigger("bunnyHop");
  else if (stunt == "manual")
    myAnimator->setTrigger("manual");
  else if (stunt == "backflip360")
    myAnimator->setTrigger("backflip360");
  else if (stunt == "rightflip180")
    myAnimator->setTrigger("rightflip180");
}

void biker_logic::update() {
  // Without the joint the whole update is skipped, including restart, recentring and crash
  // detection.
  if (!fakeCharPhysJoint) return;
  const float dt = time().deltaTime;
  engine::Transform& self = transform();

  const engine::Vec3 joint = fakeCharPhysJoint->transform().localEulerAngles();
  // Read once and written twice, so `own.z` keeps the rider's own roll while pitch and yaw come
  // from the joint.
  engine::Vec3 own = self.localEulerAngles();
  own.x = joint.x;
  self.setLocalEulerAngles(own);
  own.y = joint.y;
  self.setLocalEulerAngles(own);

  auto write = [this](const char* name, float value) {
    if (myAnimator) myAnimator->setFloat(name, value);
  };
  if (const controlHub* hub = outsideControls) {
    // Steering and sideways weight shift move the same lean value, one after the other. With
    // steering 1, shift -1 and dt 0.02, a lean of 0 goes up by 0.16 and down by 0.12, ending the
    // frame at 0.04.
    if (follow(hub->Horizontal, bikerLeanAngle, 8.0f, dt)) write("lean", bikerLeanAngle);
    if (follow(hub->Vertical, bikerMoveAlong, 3.0f, dt)) write("moveAlong", bikerMoveAlong);
    if (follow(hub->HorizontalMassShift, bikerLeanAngle, 6.0f, dt)) write("lean", bikerLeanAngle);
    if (follow(hub->VerticalMassShift, bikerMoveAlong, 3.0f, dt)) write("moveAlong", bikerMoveAlong);
    // The ragdoll is found by the name `createRagDoll` gave it. Clearing `ragdollLaunched` is what
    // lets the next crash launch a new one.
    if (hub->restartBike) {
      if (engine::Object* doll = world().find(kRagdollName)) world().destroy(*doll);
      if (engine::Transform* hips = self.find("root/Hips")) hips->object().setActive(true);
      ragdollLaunched = false;
    }
  }
  bikerComeback();

  if (bikeRideOn && bikeRideOn->name() == "rigid_bike" && bikeStatusCrashed && bikeStatusCrashed->crashed &&
      !ragdollLaunched)
    createRagDoll();

  // The comparison is strict, so the default `distanceToPoi` of 0 keeps the gaze on `camPoint`
  // even when `poi01` is set.
  const bool nearPoi = poi01 && glm::distance(self.position(), poi01->transform().position()) < distanceToPoi;
  lookPoint = nearPoi ? poi01 : camPoint;

  const auto* body = bikeRideOn ? bikeRideOn->getComponent<engine::RigidBody>() : nullptr;
  // With no bicycle or no body the speed counts as 0, which `layers` treats as standing still.
  const float kmh = body ? bicycle_code::speedKmh(glm::length(body->velocity())) : 0.0f;
  layers(kmh);
}

// Splits at 5 km/h and by the reverse flag. It sets the leg weights that `ik` applies, so a layer
// that takes over a leg must also drop that leg's weight to 0, or the foot would still be pulled
// to its IK target.
void biker_logic::layers(float v) {
  engine::Animator* a = myAnimator;
  if (!a) return;
  const bool reverse = bicycle_code::isReverseOn;
  a->setFloat("pedalSpeed", bicycle_code::bikeSpeed * pedalRate);
  if (v > 5.0f || reverse) {
    if (IK_rightLegWeight < 1.0f) IK_rightLegWeight += 0.01f;
  } else {
    reverseSpeed = 0.0f;
    a->setFloat("reverseSpeed", 0.0f);
    if (bikeRideOn && nearlyUpright(bikeRideOn->transform().localEulerAngles())) {
      // The foot-down layer fades in as the bicycle slows: 0 at 5 km/h, 0.6 at 2 km/h and 1 at
      // rest. A bicycle tilted beyond the upright limits skips this and keeps the weights it had.
      a->setLayerWeight(kFootDownLayer, (5.0f - v) / 5.0f);
      IK_rightLegWeight = 0.0f;  // the foot goes down to the ground as the bicycle stops
    }
  }
  if (v <= 5.0f && reverse) {
    a->setLayerWeight(kFootDownLayer, 0.0f);
    a->setLayerWeight(kReverseLayer, 1.0f);
    IK_rightLegWeight = 0.0f;
    IK_leftLegWeight = 0;
    // A `bikeSpeed` of 1.5 gives 0.5 and 3 gives 1. The cap comes after the float is written, so
    // it limits the field and the playback speed but not the "reverseSpeed" parameter. At 0 the
    // playback stands still.
    reverseSpeed = bicycle_code::bikeSpeed / 3.0f;
    a->setFloat("reverseSpeed", reverseSpeed);
    if (reverseSpeed > 1.0f) reverseSpeed = 1.0f;
    a->speed = reverseSpeed;
    return;
  }
  // Riding on undoes the slow states: both layers go to 0, playback returns to normal after the
  // slowed reverse, and both feet go back to their IK targets at once.
  if (v > 5.0f) {
    reverseSpeed = 0.0f;
    a->setFloat("reverseSpeed", 0.0f);
    a->setLayerWeight(kFootDownLayer, 0.0f);
    a->setLayerWeight(kReverseLayer, 0.0f);
    a->speed = 1.0f;
    IK_rightLegWeight = 1.0f;
    IK_leftLegWeight = 1;
  }
}

// The counterpart of `follow`: a full lean returns in about 1/6 s, a full forward or backward
// shift in 1/2 s. `update` calls it each frame, so a further call through the registered operation
// takes an extra step.
void biker_logic::bikerComeback() {
  const controlHub* hub = outsideControls;
  if (!hub) return;
  const float dt = time().deltaTime;
  auto write = [this](const char* name, float value) {
    if (myAnimator) myAnimator->setFloat(name, value);
  };
  // Both steps can run in one frame, so a value within one step of 0 keeps a small residual.
  if (hub->Horizontal == 0.0f && hub->HorizontalMassShift == 0.0f) {
    // With dt 0.02 the step is 0.12: a lean of 0.05 drops to -0.07, the second test then lifts it
    // back to 0.05, and it stays there.
    if (bikerLeanAngle > 0.0f) {
      bikerLeanAngle -= 6.0f * dt;
      write("lean", bikerLeanAngle);
    }
    if (bikerLeanAngle < 0.0f) {
      bikerLeanAngle += 6.0f * dt;
      write("lean", bikerLeanAngle);
    }
  }
  // Both inputs must be centred because both drive `bikerMoveAlong`; with one still held, this
  // would pull against `follow`.
  if (hub->Vertical == 0.0f && hub->VerticalMassShift == 0.0f) {
    if (bikerMoveAlong > 0.0f) {
      bikerMoveAlong -= 2.0f * dt;
      write("moveAlong", bikerMoveAlong);
    }
    if (bikerMoveAlong < 0.0f) {
      bikerMoveAlong += 2.0f * dt;
      write("moveAlong", bikerMoveAlong);
    }
  }
}

// Runs inside the animator's IK pass through the handler added in `start`. The layer number is
// ignored, so each call applies the same goals.
void biker_logic::ik(int /*layer*/) {
  engine::Animator* a = myAnimator;
  if (!a) return;
  const struct {
    const engine::ObjectRef& target;
    engine::AvatarIKGoal goal;
    float weight;
  } goals[] = {{IK_rightHandTarget, engine::AvatarIKGoal::RightHand, static_cast<float>(IK_rightWeight)},
               {IK_leftHandTarget, engine::AvatarIKGoal::LeftHand, static_cast<float>(IK_leftWeight)},
               {IK_rightLegTarget, engine::AvatarIKGoal::RightFoot, IK_rightLegWeight},
               {IK_leftLegTarget, engine::AvatarIKGoal::LeftFoot, static_cast<float>(IK_leftLegWeight)}};
  for (const auto& g : goals) {
    if (!g.target) continue;  // a missing target leaves its limb to the clips
    const engine::Transform& t = g.target->transform();
    a->setIKPositionWeight(g.goal, g.weight);
    a->setIKRotationWeight(g.goal, g.weight);
    a->setIKPosition(g.goal, t.position());
    a->setIKRotation(g.goal, t.rotation());
  }
  // `lookPoint` is empty when `camPoint` is unset and no point of interest is near; the gaze is
  // then not touched.
  if (lookPoint) {
    a->setLookAtWeight(kLookAtWeight);
    a->setLookAtPosition(lookPoint->transform().position());
  }
}

void biker_logic::createRagDoll() {
  if (ragdollLaunched) return;
  engine::Transform& self = transform();
  struct BonePose {
    engine::Vec3 position;
    engine::Quat rotation;
  };
  // The poses are taken before the rider's hips are switched off. A bone missing from the rider
  // falls back to the rider's own position and rotation, so each entry is filled.
  std::array<BonePose, kBonePaths.size()> poses{};
  for (std::size_t i = 0; i < kBonePaths.size(); ++i) {
    if (const engine::Transform* bone = self.find(kBonePaths[i]))
      poses[i] = {bone->position(), bone->rotation()};
    else
      poses[i] = {self.position(), self.rotation()};
  }
  if (engine::Transform* hips = self.find("root/Hips")) hips->object().setActive(false);

  if (engine::Object* source = ragDoll.get()) {
    const bool wasActive = source->activeSelf();
    source->setActive(false);  // the copy is posed before its bodies join the physics
    engine::Object* copy = world().instantiate(*source, self.position(), self.rotation());
    source->setActive(wasActive);
    if (copy) {
      copy->setName(kRagdollName);
      // `kBonePaths` lists parents before their children. Keep that order: moving a parent carries
      // its children along, so a child posed first would be shifted again.
      for (std::size_t i = 0; i < kBonePaths.size(); ++i)
        if (engine::Transform* bone = copy->transform().find(kBonePaths[i]))
          bone->setPositionAndRotation(poses[i].position, poses[i].rotation);
      const auto* body = bikeRideOn ? bikeRideOn->getComponent<engine::RigidBody>() : nullptr;
      const engine::Vec3 velocity = body ? body->velocity() : engine::Vec3(0.0f);
      // Each body starts with the bicycle's velocity, so the ragdoll carries on with the motion of
      // the crash; without a bicycle body it starts at rest.
      copy->visit(true, [&](engine::Object& o) {
        if (auto* rb = o.getComponent<engine::RigidBody>()) rb->setVelocity(velocity);
        return true;
      });
      copy->setActive(true);
    }
  } else {
    engine::Log::warning("biker_logic on \"{}\": no ragdoll template, the rider just vanishes",
                         object().name());
  }
  // Set even when there was no template or the copy failed, so `update` does not try again each
  // frame.
  ragdollLaunched = true;

  // Applies when the ragdoll is requested directly, before any crash: the bicycle is marked as
  // crashed too. On a call from `update` the flag is already set and this block is skipped.
  if (bikeRideOn && bikeRideOn->name() == "rigid_bike" && bikeStatusCrashed && !bikeStatusCrashed->crashed) {
    bikeStatusCrashed->crashed = true;
    if (auto* body = bikeRideOn->getComponent<engine::RigidBody>())
      body->setCenterOfMass({0.0f, -0.2f, 0.0f});
  }
}

}  // namespace bicycle
