/*
 * Lays decal copies where the wheels slide. fixedUpdate tests the rear wheel by its sideways
 * stiffness and the front by its brake torque, and passes each ground contact to lay, which turns
 * the copy towards the mark before it. Both wheels share hit and lastSkidMarkPos, so the rear
 * contact must be laid before the front wheel is tested.
 */
#include "bicycle/skidMarks.h"

#include "bicycle/SkidRules.h"
#include "bicycle/bicycle_code.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/WheelCollider.h"

namespace bicycle {

void skidMarks::reflect(engine::Reflector<skidMarks>& r) {
  r.field("skidMarkDecal", &skidMarks::skidMarkDecal)
      .field("skidMarkPos", &skidMarks::skidMarkPos)
      .field("lastSkidMarkPos", &skidMarks::lastSkidMarkPos)
      .field("relativePos", &skidMarks::relativePos);
}

void skidMarks::start() {
  linkToBike = object().getComponent<bicycle_code>();
  if (!linkToBike || !linkToBike->coll_frontWheel || !linkToBike->coll_rearWheel || !skidMarkDecal) {
    engine::Log::error(
        "skidMarks on \"{}\": needs the bicycle_code with both wheels and a decal template; no skid marks",
        object().name());
    setEnabled(false);
  }
}

void skidMarks::fixedUpdate() {
  if (!linkToBike || !skidMarkDecal) return;
  engine::WheelCollider* rear = linkToBike->coll_rearWheel.get();
  engine::WheelCollider* front = linkToBike->coll_frontWheel.get();
  if (!rear || !front) return;
  const float v = bicycle_code::bikeSpeed;
  if (skid::rearSlides(rear->sidewaysFriction.stiffness) && skid::moving(v) && rear->getGroundHit(hit))
    lay(hit.point, kRearWidth);
  if (skid::frontLocks(front->brakeTorque, linkToBike->frontBrakePower) && skid::moving(v) &&
      front->getGroundHit(hit))
    lay(hit.point, kFrontWidth);
}

void skidMarks::lay(const engine::Vec3& contact, float width) {
  skidMarkPos = contact + engine::Vec3(0.0f, kLift, 0.0f);
  engine::Transform& decal = skidMarkDecal->transform();
  const engine::Vec3 scale = decal.localScale();
  // The template itself is resized before it is copied, so the copy takes this wheel's width; y
  // and z stay.
  decal.setLocalScale({width, scale.y, scale.z});
  // Zero means no mark yet, so there is no direction to turn to and the first contact is only
  // remembered.
  if (lastSkidMarkPos != engine::Vec3(0.0f)) {
    relativePos = lastSkidMarkPos - skidMarkPos;
    rotationToLastSkidmark = engine::mathf::lookRotation(relativePos);
    world().instantiate(*skidMarkDecal, skidMarkPos, rotationToLastSkidmark);
  }
  lastSkidMarkPos = skidMarkPos;
}

}  // namespace bicycle
