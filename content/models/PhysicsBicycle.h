#pragma once
// The stunt park's physics bicycle: a BMX-like frame with a suspension fork and a rear swing
// arm with its shock, on two wheel colliders, driven by `bicycle::bicycle_code`. Built around
// the body's origin 0.45 m above the axles, 55 % of the wheelbase ahead of the rear axle (where
// the rider's weight sits), facing +z: high and forward enough that a hard front brake, which
// carries the centre of mass up and forward, lifts the rear wheel.
//
// Object tree (names the bicycle's components look up):
//   rigid_bike                 body, frame collider, bicycle_code; layer kPhysicsBicycleLayer
//     CoM                      the centre-of-mass marker
//     coll_front_wheel         wheel collider; first child FrontWheel (the visual wheel)
//       FrontWheel / FrontTyre  the tyre (its own paint: the state colour)
//     coll_rear_wheel          wheel collider; first child RearWheel
//       RearWheel / RearTyre
//     Frame                    frame, saddle
//     Handlebar                turns with the steering; fork stanchions, bars
//       ForkLower              the fork's lower legs, sliding with the front wheel
//     SwingArm                 rear swing arm, turned by the rear wheel's travel
//       Shock / ShockSpring     the rear shock aiming at the frame, its spring stretched
//     ShockMount               where the shock aims
//     bicycle_pedals           crank (tag "BicyclePedal"), turning about its x axis; pedalControls
//       PedalLeft, PedalRight  the pedals on its ends
//     char_anim                the rider (pedalControls' `veloMan`)
// The body also carries the skid sound and the skid marks (SkidMarks.h), whose decal template
// waits under "SkidMarkTemplates" at the scene's root.

#include "content/models/ArtKit.h"
#include "engine/core/World.h"

namespace content {

inline constexpr int kPhysicsBicycleLayer = 9;

struct PhysicsBicycleTuning {
  float mass = 150.0f;  // kg, bicycle and rider; a hard front brake may carry the
                        // centre of mass up to mass / 500 + 0.2 m forward, near the front axle
  // kg·m² about the sideways, upright and lengthways axes: the frame-and-rider box's, but
  // three times as hard to roll, so the crank's sway of the centre of mass rocks it only
  // gently and a hard front brake from a rocking ride does not throw it over.
  engine::Vec3 inertia{33.0f, 18.0f, 60.0f};
  float wheelRadius = 0.34f;      // metres
  float wheelbase = 1.0f;         // metres between the axles
  float rearAxle = -0.55f;        // metres along z: 55 % of the weight on the front wheel
  float originHeight = 0.45f;     // metres from the axles up to the body's origin
  float frontTravel = 0.2f;       // metres of fork travel
  float rearTravel = 0.15f;       // metres of rear wheel travel
  float frontSpring = 27000.0f;   // N/m
  float rearSpring = 30000.0f;    // N/m
  float damper = 2700.0f;         // N·s/m
  float normalCoM = -1.2f;        // metres: below the contact line, so the bicycle rights itself
  float CoMWhenCrahsed = 0.35f;   // metres: above, so a fallen bicycle stays down
  float legsPower = 5.0f;         // ×20 N·m at the rear wheel
  float frontBrakePower = 40.0f;  // ×30 N·m at the front wheel
  float airRes = 3.0f;
};

inline constexpr float kCrankRadius = 0.16f;  // metres from the crank's axle to each pedal
inline constexpr float kPedalOffset = 0.15f;  // metres out from the middle to each pedal

// The crank's axle in the bicycle's own space, metres.
engine::Vec3 bicycleCrankCentre(const PhysicsBicycleTuning& tuning = {});

// The bicycle standing at `position`, ready to ride; returns its root "rigid_bike".
engine::Object& buildPhysicsBicycle(engine::World& world, ArtKit& kit, const engine::Vec3& position,
                                    const PhysicsBicycleTuning& tuning = {});

}  // namespace content
