#pragma once
// A state machine that animates a character (the physics bicycle's rider, the fish): float,
// int, bool and trigger parameters steer transitions between states of clips on weighted
// layers; an inverse-kinematics pass then places hands, feet and gaze.
//
// Each animation step (scaled time × `speed`): every layer advances its state, takes the first
// transition whose conditions hold (any-state transitions first; a trigger stays set until a
// transition uses it), blends its states' clips, and layers over the ones below by weight (the
// first layer always counts fully). Then, for each layer with an IK pass, the registered IK
// hooks run (they set goals, as a rider's `OnAnimatorIK` would), and the goals are solved on
// the bones named in `rig`; goals keep their values until changed. A parameter name the
// controller lacks is logged once and ignored.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// Bone paths below the animator's object; an empty path leaves that goal unsolved.
struct IKLimb {
  std::string upper;   // thigh or upper arm
  std::string middle;  // shin or forearm
  std::string end;     // foot or hand
};
struct IKRig {
  IKLimb leftFoot, rightFoot, leftHand, rightHand;
  std::string head;  // turned by the look-at weight
};

struct IKGoalState {
  Vec3 position{0.0f};                 // world, metres
  Quat rotation = identityRotation();  // world
  float positionWeight = 0.0f;         // 0..1: 0 leaves the animated pose, 1 reaches the goal
  float rotationWeight = 0.0f;         // 0..1
};

class Animator : public Component, public Animated {
 public:
  float speed = 1.0f;  // playback speed of every layer (the rider's reverse pedalling)
  IKRig rig;

  Animator() = default;

  static void reflect(Reflector<Animator>& r);

  // Starts every layer in its default state with the parameters at their defaults.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  void setLayerWeight(int layer, float weight);  // 0..1
  float getLayerWeight(int layer) const;

  // Jumps a layer to a state (no cross-fade), from its start.
  void play(std::string_view state, int layer = 0);
  std::string_view currentStateName(int layer = 0) const;
  float normalizedTime(int layer = 0) const;  // passes through the current state: 1.5 = one and a half
  bool isInTransition(int layer = 0) const;

  // Inverse kinematics, normally set from an IK hook.
  void setIKPosition(AvatarIKGoal goal, const Vec3& position);
  void setIKPositionWeight(AvatarIKGoal goal, float weight);
  void setIKRotation(AvatarIKGoal goal, const Quat& rotation);
  void setIKRotationWeight(AvatarIKGoal goal, float weight);
  void setLookAtPosition(const Vec3& position);
  void setLookAtWeight(float weight);
  const IKGoalState& ikGoal(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)]; }
  const Vec3& lookAtPosition() const { return lookAt_; }
  float lookAtWeight() const { return lookAtWeight_; }

  // Hooks called with the layer index in each IK pass; a hook ends with `owner`.
  int addIKHandler(const Component& owner, std::function<void(int layer)> handler);
  void removeIKHandler(int id);

  // A value a clip's Float track drives (see AnimationPose::bindFloat).
  void bindFloat(std::string property, const Component& owner, std::function<void(float)> set,
                 std::function<float()> get = {});

  void onEnable() override;
  void onDisable() override;
  void animate(float deltaTime) override;

 private:
  struct LayerRun {
    int current = -1;
    float time = 0.0f;  // seconds into the current state, at its own speed
    bool fresh = true;  // entered this step: shown at its start
    int next = -1;      // cross-fading towards this state
    float nextTime = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    float weight = 1.0f;
  };
  struct Route {  // a transition with its destination found
    const AnimatorTransition* transition = nullptr;
    int to = -1;
  };
  struct IKHandler {
    int id = 0;
    std::weak_ptr<Lifeline> owner;
    std::function<void(int)> call;
  };

  int parameter(std::string_view name, AnimatorParameterType type) const;
  void setValue(std::string_view name, AnimatorParameterType type, float value);
  float valueOf(std::string_view name, AnimatorParameterType type) const;
  bool holds(const AnimatorCondition& c) const;
  bool fires(const Route& r, const LayerRun& run, int layer) const;
  void take(const Route& r, LayerRun& run);
  float stateLength(int layer, int state) const;
  float stateSpeed(int layer, int state) const;
  void advanceLayer(int layer, float dt);
  void addState(int layer, int state, float time, float weight);
  void runIK();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // one per controller parameter
  std::vector<LayerRun> layers_;
  std::vector<std::vector<std::vector<Route>>> routes_;  // [layer][state] -> transitions
  std::vector<std::vector<Route>> anyRoutes_;            // [layer]
  mutable std::vector<std::string> warned_;
  IKGoalState goals_[4];
  Vec3 lookAt_{0.0f};
  float lookAtWeight_ = 0.0f;
  std::vector<IKHandler> ikHandlers_;
  int nextHandlerId_ = 1;
  AnimationPose pose_;
};

}  // namespace engine
