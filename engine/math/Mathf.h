#pragma once
// Scalar and rotation helpers with the usual game-math behaviour. Angles are in degrees.

#include "engine/math/Vec.h"

namespace engine::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

float clamp(float v, float lo, float hi);
float clamp01(float v);
int clamp(int v, int lo, int hi);
// t clamped to 0..1.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
// Moves current towards target by at most maxDelta, never overshooting.
float moveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles, in (-180, 180].
float deltaAngle(float current, float target);
// Interpolates angles the short way round; t clamped to 0..1.
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
// Hermite smoothing between from and to; t clamped to 0..1.
float smoothStep(float from, float to, float t);
// t wrapped into [0, length).
float repeat(float t, float length);
// Bounces t between 0 and length.
float pingPong(float t, float length);
bool approximately(float a, float b);
float sign(float v);  // 1 for zero and positive, -1 for negative

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float roundHalfEven(float v);
int roundToInt(float v);

Vec3 lerp(const Vec3& a, const Vec3& b, float t);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
float distance(const Vec3& a, const Vec3& b);

Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (z) looks along `forward` with `up` as near to up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = axis::up);
// Spherical interpolation the short way; t clamped to 0..1.
Quat slerp(const Quat& a, const Quat& b, float t);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Angle between two rotations, 0..180.
float angle(const Quat& a, const Quat& b);

}  // namespace engine::mathf
