/*
 * Bends a two-bone limb so that its end reaches a point, and turns a single bone towards a point.
 * The limb solver measures the current triangle of joints, finds the angles it should have from
 * the law of cosines, and applies the differences as local rotations. The gaze solver takes the
 * shortest rotation between two directions and applies a weighted part of it. Both change the
 * transforms they are given and keep no state between calls.
 */
#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kEpsilon = 1e-4f;

// The clamp matters because rounding can push the dot product just past 1, where acos gives NaN.
float angleBetween(const Vec3& a, const Vec3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

Vec3 anyPerpendicular(const Vec3& v) {
  const Vec3 c = glm::cross(v, std::abs(v.y) < 0.9f ? axis::up : axis::right);
  return glm::normalize(c);
}

}  // namespace

Quat fromToRotation(const Vec3& from, const Vec3& to) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < kEpsilon || lt < kEpsilon) return identityRotation();
  const Vec3 f = from / lf, t = to / lt;
  const float d = std::clamp(glm::dot(f, t), -1.0f, 1.0f);
  if (d > 1.0f - 1e-6f) return identityRotation();
  // Opposite directions have a zero cross product, so any perpendicular axis serves for the half
  // turn.
  const Vec3 axisOf = d < -1.0f + 1e-6f ? anyPerpendicular(f) : glm::normalize(glm::cross(f, t));
  return glm::angleAxis(std::acos(d), axisOf);
}

void solveTwoBoneIK(Transform& upper, Transform& middle, const Transform& end, const Vec3& target) {
  const Vec3 a = upper.position(), b = middle.position(), c = end.position();
  const float lab = glm::length(b - a), lcb = glm::length(b - c);
  // A zero-length bone or direction has no angle to measure, so the pose is left as it is.
  if (lab < kEpsilon || lcb < kEpsilon || glm::length(c - a) < kEpsilon || glm::length(target - a) < kEpsilon)
    return;
  // Keeps the triangle possible: bones of 0.3 and 0.25 with a target 1 away give 0.5499, an almost
  // straight limb pointing at the target.
  const float lat = std::clamp(glm::length(target - a), kEpsilon, lab + lcb - kEpsilon);

  // Angles at the shoulder and the elbow now and as the law of cosines wants them.
  const float acAb0 = angleBetween(c - a, b - a);
  const float baBc0 = angleBetween(a - b, c - b);
  const float acAt0 = angleBetween(c - a, target - a);
  // With both bones 1 long and the target 1.414 away, this gives 45 degrees at the shoulder and
  // the next one 90 at the elbow.
  const float acAb1 =
      std::acos(std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2.0f * lab * lat), -1.0f, 1.0f));
  const float baBc1 =
      std::acos(std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2.0f * lab * lcb), -1.0f, 1.0f));

  Vec3 bendAxis = glm::cross(c - a, b - a);
  if (glm::length(bendAxis) < kEpsilon) bendAxis = glm::cross(c - a, middle.forward());  // a straight limb
  if (glm::length(bendAxis) < kEpsilon) bendAxis = anyPerpendicular(c - a);
  bendAxis = glm::normalize(bendAxis);
  Vec3 swingAxis = glm::cross(c - a, target - a);
  const bool swing = glm::length(swingAxis) > kEpsilon;
  if (swing) swingAxis = glm::normalize(swingAxis);

  // The rotations below are multiplied on the right of the local ones, so their axes must be in
  // each bone's own frame.
  const Quat aInv = glm::inverse(upper.rotation()), bInv = glm::inverse(middle.rotation());
  const Quat r0 = glm::angleAxis(acAb1 - acAb0, glm::normalize(aInv * bendAxis));
  const Quat r1 = glm::angleAxis(baBc1 - baBc0, glm::normalize(bInv * bendAxis));
  const Quat r2 = swing ? glm::angleAxis(acAt0, glm::normalize(aInv * swingAxis)) : identityRotation();
  // In the world: bend first (keeps the shoulder-to-hand direction, sets its length), then swing
  // that direction onto the target.
  upper.setLocalRotation(glm::normalize(upper.localRotation() * (r2 * r0)));
  middle.setLocalRotation(glm::normalize(middle.localRotation() * r1));
}

void lookTowards(Transform& bone, const Vec3& target, float weight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (weight <= 0.0f) return;
  // This is a rotation in the world, hence multiplied on the left below. A target at the bone
  // itself gives no turn.
  const Quat turn = fromToRotation(bone.forward(), target - bone.position());
  bone.setRotation(glm::normalize(glm::slerp(identityRotation(), turn, weight) * bone.rotation()));
}

}  // namespace engine
