/*
 * Watches the wheel values left by the bicycle's physics step and turns them into starts and stops
 * of one looped-off audio source. start() builds that source and finds the bicycle on the same
 * object, and update() then compares grip, brake torque and speed with the skid rules. A flag per
 * wheel remembers a skid in progress, so the clip is started on the change and not again in each
 * frame.
 */
#include "bicycle/bike_sound.h"

#include "bicycle/SkidRules.h"
#include "bicycle/bicycle_code.h"
#include "bicycle/controlHub.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "sound/SoundSwitch.h"

namespace bicycle {

void bike_sound::reflect(engine::Reflector<bike_sound>& r) {
  r.field("skid", &bike_sound::skid)
      .field("skidSound", &bike_sound::skidSound)
      .field("isSkidingRear", &bike_sound::isSkidingRear)
      .field("isSkidingFront", &bike_sound::isSkidingFront)
      .field("lastGear", &bike_sound::lastGear)
      .field("ctrlHub", &bike_sound::ctrlHub);
}

void bike_sound::start() {
  if (engine::Object* scenario = world().find(controlHub::kObjectName)) ctrlHub = scenario->ref();
  outsideControls = controlHub::find(world(), "bike_sound");
  auto* source = object().addComponent<engine::AudioSource>();
  source->loop = false;
  source->playOnAwake = false;
  source->clip = skid;
  source->pitch = 1.0f;
  source->volume = 1.0f;
  source->mixerGroup = sound::kEffectsGroup;
  skidSound = source;
  linkToBike = object().getComponent<bicycle_code>();
  // The source already exists at this point, but without both wheels there is nothing to read, so
  // updates are switched off.
  if (!linkToBike || !linkToBike->coll_frontWheel || !linkToBike->coll_rearWheel) {
    engine::Log::error("bike_sound on \"{}\": no bicycle_code with both wheels here; no skid sound",
                       object().name());
    setEnabled(false);
  }
}

void bike_sound::update() {
  if (!linkToBike || !linkToBike->coll_frontWheel || !linkToBike->coll_rearWheel || !skidSound) return;
  const float s = linkToBike->coll_rearWheel->sidewaysFriction.stiffness;
  const float b = linkToBike->coll_frontWheel->brakeTorque;
  const float v = bicycle_code::bikeSpeed;
  // Rear grip of 0.48 at 20 km/h starts the clip once; the flag then blocks further starts until
  // grip is back to 0.5 or the bicycle slows.
  if (skid::rearSlides(s) && !isSkidingRear && skid::moving(v)) {
    skidSound->play();
    isSkidingRear = true;
  } else if ((!skid::rearSlides(s) && isSkidingRear) || !skid::moving(v)) {
    // At 1 km/h or slower this runs in every frame, whatever the flag says.
    skidSound->stop();
    isSkidingRear = false;
  }
  // The lock is "within 10 of the full brake", the release "below the full brake": a partial
  // brake in between starts the sound in one frame and stops it in the next.
  if (skid::frontLocks(b, linkToBike->frontBrakePower) && !isSkidingFront && skid::moving(v)) {
    skidSound->play();
    isSkidingFront = true;
  } else if ((b < linkToBike->frontBrakePower && isSkidingFront) || !skid::moving(v)) {
    skidSound->stop();
    isSkidingFront = false;
  }
}

}  // namespace bicycle
