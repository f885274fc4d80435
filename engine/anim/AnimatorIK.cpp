// The state machine's inverse-kinematics pass: goals set by the IK hooks, solved on the rig.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// A NaN or infinite weight becomes 0, which switches its goal off; clamp alone would let a NaN
// through into the blends in runIK.
float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void Animator::setIKPosition(AvatarIKGoal goal, const Vec3& position) {
  goals_[static_cast<int>(goal)].position = position;
}
void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
  goals_[static_cast<int>(goal)].positionWeight = clamp01(weight);
}
void Animator::setIKRotation(AvatarIKGoal goal, const Quat& rotation) {
  goals_[static_cast<int>(goal)].rotation = rotation;
}
void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
  goals_[static_cast<int>(goal)].rotationWeight = clamp01(weight);
}
void Animator::setLookAtPosition(const Vec3& position) { lookAt_ = position; }
void Animator::setLookAtWeight(float weight) { lookAtWeight_ = clamp01(weight); }

// The owner is held weakly, so a handler doesn't keep its component alive. The returned id is what
// removeIKHandler needs.
int Animator::addIKHandler(const Component& owner, std::function<void(int)> handler) {
  const int id = nextHandlerId_++;
  ikHandlers_.push_back({id, owner.lifeline(), std::move(handler)});
  return id;
}

void Animator::removeIKHandler(int id) {
  std::erase_if(ikHandlers_, [id](const IKHandler& h) { return h.id == id; });
}

// Runs the hooks of all IK layers first and solves the rig once afterwards. The goals are shared
// by the layers, so a hook on a later layer overwrites what an earlier one set.
void Animator::runIK() {
  bool anyPass = false;
  for (int layer = 0; layer < layerCount(); ++layer) {
    if (!controller_->layers[layer].ikPass) continue;
    anyPass = true;
    const auto handlers = ikHandlers_;  // a hook may add or remove hooks
    for (const auto& h : handlers) {
      const auto life = h.owner.lock();
      if (life && life->component && life->component->isActiveAndEnabled()) h.call(layer);
    }
  }
  // Handlers whose owner is gone are dropped here, after the loops; a disabled owner keeps its
  // handler and is only skipped.
  std::erase_if(ikHandlers_,
                [](const IKHandler& h) { return h.owner.expired() || !h.owner.lock()->component; });
  if (!anyPass) return;

  Transform& root = transform();
  const IKLimb* limbs[4] = {&rig.leftFoot, &rig.rightFoot, &rig.leftHand, &rig.rightHand};
  for (int g = 0; g < 4; ++g) {
    const IKGoalState& goal = goals_[g];
    const IKLimb& limb = *limbs[g];
    if (limb.end.empty() || (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f)) continue;
    Transform* upper = root.find(limb.upper);
    Transform* middle = root.find(limb.middle);
    Transform* end = root.find(limb.end);
    if (!upper || !middle || !end) continue;  // a rig without that limb
    if (goal.positionWeight > 0.0f) {
      // The weight moves the target along the line from the animated position to the goal: with
      // the goal 2 units away and a weight of 0.25, the limb reaches for a point 0.5 units along.
      const Vec3 from = end->position();
      solveTwoBoneIK(*upper, *middle, *end, from + (goal.position - from) * goal.positionWeight);
    }
    // Must follow the position solve, since turning the upper and middle bones carries the end
    // bone round with them.
    if (goal.rotationWeight > 0.0f)
      end->setRotation(glm::normalize(glm::slerp(end->rotation(), goal.rotation, goal.rotationWeight)));
  }
  if (!rig.head.empty() && lookAtWeight_ > 0.0f)
    if (Transform* head = root.find(rig.head)) lookTowards(*head, lookAt_, lookAtWeight_);
}

}  // namespace engine
