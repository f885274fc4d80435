#include "engine/math/Euler.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float wrapAngle360(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a < 0.0f) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;  // fmod of tiny negatives can round up to 360
  return a;
}

Quat quatFromEuler(const Vec3& d) {
  const Quat qx = glm::angleAxis(d.x * mathf::kDeg2Rad, axis::right);
  const Quat qy = glm::angleAxis(d.y * mathf::kDeg2Rad, axis::up);
  const Quat qz = glm::angleAxis(d.z * mathf::kDeg2Rad, axis::forward);
  return qy * qx * qz;  // z first, then x, then y
}

Vec3 eulerFromQuat(const Quat& q) {
  // The rotation matrix of qy*qx*qz has m12 = -sin(x), m02/m22 = tan(y), m10/m11 = tan(z).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return m[col][row]; };  // GLM is column-major
  const float sx = mathf::clamp(-at(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y = 0.0f;
  float z = 0.0f;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: only y - z (or y + z) is defined; put it all in y.
    y = std::atan2(-at(2, 0), at(0, 0));
    x = sx > 0.0f ? mathf::kPi / 2.0f : -mathf::kPi / 2.0f;
  }
  return {wrapAngle360(x * mathf::kRad2Deg), wrapAngle360(y * mathf::kRad2Deg),
          wrapAngle360(z * mathf::kRad2Deg)};
}

}  // namespace engine
