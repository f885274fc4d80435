#pragma once
// The physics bicycle's rider "char_anim": a low-poly cyclist (helmet, jersey, shorts, gloves,
// shoes) on a skeleton of bones whose rest pose is the riding pose, with its state machine,
// its IK rig and `bicycle::biker_logic`; and the ragdoll template "char_ragDoll" made of the
// same pieces, with bodies on the eleven bones the rider hands over and joints between them
// (hinges at the knees and elbows, cone-twists at the hips, shoulders, neck and back).
//
// Skeleton (below "char_anim" and below the ragdoll alike):
//   root/Hips                               pelvis (origin: between the hip joints)
//     Spine/Chest/Neck/Head
//     Spine/Chest/lShoulder/lArm/lForearm/lHand   (and r...)
//     lUpperLeg/lLeg/lFoot                        (and r...)

#include "content/models/ArtKit.h"
#include "engine/core/World.h"

namespace content {

inline constexpr int kRagdollLayer = 12;  // apart from the bicycle's body it falls off
inline constexpr const char* kRagdollTemplateName = "char_ragDoll";

// Where the rider's hips sit in the bicycle's own space (on the saddle), metres.
inline constexpr engine::Vec3 kRiderSeat{0.0f, 0.40f, -0.17f};

// Builds the inactive ragdoll template at the scene's root.
engine::Object& buildRiderRagdoll(engine::World& world, ArtKit& kit);

// Seats the rider on `bike` (built by buildPhysicsBicycle): "char_anim" with its hands on the
// grips, its feet on the pedals and its eyes on "camPoint" ahead; `ragdoll` is its template;
// `pointOfInterest` (optional) draws its gaze within `poiDistance` metres.
engine::Object& buildRider(engine::World& world, ArtKit& kit, engine::Object& bike, engine::Object& ragdoll,
                           engine::Object* pointOfInterest = nullptr, float poiDistance = 0.0f);

}  // namespace content
