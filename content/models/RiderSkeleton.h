#pragma once
// The rider's bones in the riding pose, shared by the animated rider, its clips and its ragdoll:
// every bone rests unturned, so a clip's angles are turns away from the riding pose.

#include <array>
#include <string>

#include "engine/math/Vec.h"

namespace content::rider {

enum Bone {
  kRoot,
  kHips,
  kSpine,
  kChest,
  kNeck,
  kHead,
  kLShoulder,
  kLArm,
  kLForearm,
  kLHand,
  kRShoulder,
  kRArm,
  kRForearm,
  kRHand,
  kLUpperLeg,
  kLLeg,
  kLFoot,
  kRUpperLeg,
  kRLeg,
  kRFoot,
  kBoneCount
};

struct BoneInfo {
  const char* name;
  int parent;  // -1: the rider's own object
};

inline constexpr std::array<BoneInfo, kBoneCount> kBones = {
    {{"root", -1},        {"Hips", kRoot},      {"Spine", kHips},      {"Chest", kSpine},
     {"Neck", kChest},    {"Head", kNeck},      {"lShoulder", kChest}, {"lArm", kLShoulder},
     {"lForearm", kLArm}, {"lHand", kLForearm}, {"rShoulder", kChest}, {"rArm", kRShoulder},
     {"rForearm", kRArm}, {"rHand", kRForearm}, {"lUpperLeg", kHips},  {"lLeg", kLUpperLeg},
     {"lFoot", kLLeg},    {"rUpperLeg", kHips}, {"rLeg", kRUpperLeg},  {"rFoot", kRLeg}}};

// Limb lengths, metres.
inline constexpr float kUpperArm = 0.28f, kForearm = 0.26f, kThigh = 0.45f, kShin = 0.44f;

// Each bone's joint in the rider's space (origin between the hips, +z ahead), riding pose.
std::array<engine::Vec3, kBoneCount> joints();

// "root/Hips/..." of a bone.
std::string pathOf(int bone);

}  // namespace content::rider
