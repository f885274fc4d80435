#pragma once
// Limb and gaze solvers for the inverse-kinematics pass: a two-bone chain (upper arm, forearm,
// hand; thigh, shin, foot) bent in its own plane so its end reaches a point, and a bone
// turned to look at a point.

#include "engine/math/Vec.h"

namespace engine {

class Transform;

// Turns `upper` and `middle` so `end` reaches `target`, or points at it as far as the chain
// allows. The chain bends the way it already bends.
void solveTwoBoneIK(Transform& upper, Transform& middle, const Transform& end, const Vec3& target);

// Turns `bone` so its forward axis points towards `target`, by `weight` (0..1) of the way.
void lookTowards(Transform& bone, const Vec3& target, float weight);

// The shortest rotation taking direction `from` to direction `to`.
Quat fromToRotation(const Vec3& from, const Vec3& to);

}  // namespace engine
