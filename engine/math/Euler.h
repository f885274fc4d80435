#pragma once
// Euler angles in degrees. A rotation (x, y, z) turns z degrees about z, then x about x, then y
// about y; reading a rotation back gives each angle in [0, 360).

#include "engine/math/Vec.h"

namespace engine {

Quat quatFromEuler(const Vec3& degrees);
inline Quat quatFromEuler(float x, float y, float z) { return quatFromEuler(Vec3(x, y, z)); }
Vec3 eulerFromQuat(const Quat& q);
// Wraps any angle into [0, 360).
float wrapAngle360(float degrees);

}  // namespace engine
