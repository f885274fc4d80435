/*
 * Interpolates, steps and rounds scalars, angles, vectors and rotations. Angle functions build on
 * repeat, which feeds deltaAngle, which finds the short way round; rotateTowards builds on angle
 * and slerp in the same way. inverseLerp, angleAxis and lookRotation give a fixed result for input
 * that would otherwise divide by zero.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include <glm/gtx/norm.hpp>

namespace engine::mathf {

float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

// floor, unlike truncation, brings negative t into range: repeat(-30, 360) is -30 + 360 = 330. The
// clamp catches rounding just outside it.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }

float deltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  float delta = repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = deltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at current + delta, not target, so the result can leave 0..360: from 350 towards 10 by 15
  // gives 365.
  return moveTowards(current, current + delta, maxDelta);
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float pingPong(float t, float length) {
  // One cycle is there and back: pingPong(7, 5) is 5 - |7 - 5| = 3.
  t = repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

bool approximately(float a, float b) {
  // The tolerance grows with the larger value, 0.001 at 1000; its floor near 1e-6 lets values
  // around zero match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
}

float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

float roundHalfEven(float v) {
  // nearbyint follows the current rounding mode, which the game never changes from
  // round-to-nearest-even; say so explicitly rather than rely on it.
  const int previous = std::fegetround();
  if (previous != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const float r = std::nearbyint(v);
  if (previous != FE_TONEAREST) std::fesetround(previous);
  return r;
}

int roundToInt(float v) { return static_cast<int>(roundHalfEven(v)); }

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  const Vec3 delta = target - current;
  const float dist = glm::length(delta);
  if (dist <= maxDistance || dist == 0.0f) return target;
  return current + delta / dist * maxDistance;
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }

Quat angleAxis(float degrees, const Vec3& axisDir) {
  const float len = glm::length(axisDir);
  if (len < 1e-9f) return identityRotation();
  return glm::angleAxis(degrees * kDeg2Rad, axisDir / len);
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
  if (glm::length2(forward) < 1e-12f) return identityRotation();
  const Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);
  // With forward and up both (0, 1, 0) the cross product is zero and could not be normalised.
  if (glm::length2(r) < 1e-12f) {
    // forward parallel to up: pick any perpendicular right vector
    r = glm::cross(std::fabs(f.y) < 0.99f ? axis::up : axis::right, f);
  }
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  Quat bb = b;
  // q and -q are the same rotation; the sign with a non-negative dot gives the shorter arc.
  if (glm::dot(a, b) < 0.0f) bb = -b;
  return glm::normalize(glm::slerp(a, bb, clamp01(t)));
}

float angle(const Quat& a, const Quat& b) {
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Rotations within about 0.16 degrees count as equal, and the exact 0 is what rotateTowards
  // tests before dividing.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float total = angle(from, to);
  if (total == 0.0f) return to;
  return slerp(from, to, std::min(1.0f, maxDegrees / total));
}

}  // namespace engine::mathf
