/*
 * Works out where the rider's bones sit in the riding pose and names them by their path in the
 * hierarchy. The joints are set by hand except elbows and knees, which are solved from limb
 * lengths once both ends of the limb are placed.
 */
#include "content/models/RiderSkeleton.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace content::rider {

namespace {

using engine::Vec3;

// Where a two-bone limb from `a` to `c` bends, towards `hint`.
Vec3 bend(const Vec3& a, const Vec3& c, float upper, float lower, const Vec3& hint) {
  const Vec3 d = c - a;
  // Stopping 1 mm short of full reach keeps a slight bend when the target is too far.
  const float length = std::min(glm::length(d), upper + lower - 1e-3f);
  const Vec3 along = glm::normalize(d);
  // Law of cosines: x is the distance along the line to the bend, h the distance off it.
  const float x = (upper * upper - lower * lower + length * length) / (2.0f * length);
  const float h = std::sqrt(std::max(upper * upper - x * x, 0.0f));
  // The hint must not be parallel to the limb, or nothing is left to normalise.
  const Vec3 out = glm::normalize(hint - glm::dot(hint, along) * along);
  return a + along * x + out * h;
}

}  // namespace

std::array<Vec3, kBoneCount> joints() {
  std::array<Vec3, kBoneCount> j{};
  j[kRoot] = Vec3(0.0f);
  j[kHips] = Vec3(0.0f);
  j[kSpine] = {0.0f, 0.10f, 0.02f};
  j[kChest] = {0.0f, 0.28f, 0.09f};
  j[kNeck] = {0.0f, 0.52f, 0.20f};
  j[kHead] = {0.0f, 0.59f, 0.23f};
  for (int side = 0; side < 2; ++side) {
    const float s = side == 0 ? -1.0f : 1.0f;  // left, right
    const int shoulder = side == 0 ? kLShoulder : kRShoulder;
    j[shoulder] = {0.07f * s, 0.49f, 0.18f};
    j[shoulder + 1] = {0.19f * s, 0.48f, 0.17f};  // the arm's ball joint
    j[shoulder + 3] = {0.31f * s, 0.16f, 0.46f};  // the wrist, at the grip
    // Offsets from the shoulder rely on the order of the Bone enum.
    j[shoulder + 2] = bend(j[shoulder + 1], j[shoulder + 3], kUpperArm, kForearm, {0.4f * s, -0.3f, -1.0f});
    const int hip = side == 0 ? kLUpperLeg : kRUpperLeg;
    j[hip] = {0.1f * s, -0.03f, 0.0f};
    j[hip + 2] = {0.15f * s, -0.72f, 0.14f};  // the ankle, the crank level
    j[hip + 1] = bend(j[hip], j[hip + 2], kThigh, kShin, {0.15f * s, 0.3f, 1.0f});
  }
  return j;
}

std::string pathOf(int bone) {
  std::string path = kBones[static_cast<std::size_t>(bone)].name;
  for (int b = kBones[static_cast<std::size_t>(bone)].parent; b >= 0;
       b = kBones[static_cast<std::size_t>(b)].parent)
    path = std::string(kBones[static_cast<std::size_t>(b)].name) + "/" + path;
  return path;
}

}  // namespace content::rider
