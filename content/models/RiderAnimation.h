#pragma once
// The rider's state machine and clips, made from the rider's own skeleton: the legs' keys are
// solved with the same two-bone IK the engine runs, so the pedalling clips follow the crank
// and the foot-down clip reaches the ground.
//
// Parameters: floats "lean" (-1..1), "moveAlong" (-1..1), "reverseSpeed", "pedalSpeed" (clip
// passes per second); triggers "bunnyHop", "manual", "backflip360", "rightflip180".
// Layers: 0 riding (pedalling blended along "lean", and the four stunts; the IK pass),
// 1 the body forward or back along "moveAlong", 2 backward pedalling, 3 the right foot down.

#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/math/Vec.h"

namespace engine {
class Object;
}  // namespace engine

namespace content {

struct RiderCrank {
  engine::Vec3 centre{0.0f};  // the crank's axle in the rider's space, metres
  float radius = 0.16f;       // metres to the pedal spindle
  float pedalX = 0.15f;       // metres out from the middle to each pedal
  float groundY = -1.19f;     // the ground below the rider's hips, upright, metres
};

// `rider` is "char_anim" in its rest pose; it is left in it.
std::shared_ptr<const engine::AnimatorController> buildRiderController(engine::Object& rider,
                                                                       const RiderCrank& crank);

}  // namespace content
