#pragma once
// The physics bicycle's animated rider ("char_anim"). Each frame it turns the control record's
// steering, pedalling and weight shifts into the smoothed blend values "lean" and "moveAlong"
// of the rider's state machine, follows the pitch and yaw of `fakeCharPhysJoint`, looks at a
// point ahead (or at `poi01` when close to it), puts the right foot down as the bicycle nearly
// stops, pedals backwards in reverse, and in the state machine's IK pass sets the hands and
// feet on their targets. The frame after the bicycle crashes it swaps itself for a ragdoll
// posed like it and moving with the bicycle ("char_ragDoll(Clone)"); a restart request removes
// the ragdoll and shows the rider again. The stunt controller asks for stunt clips with `PlayA`.
//
// Reads: `controlHub` on "gameScenario"; `bicycle_code` on `bikeRideOn` (`crashed`, the
// class-wide `bikeSpeed` and `isReverseOn`) and its body's velocity.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

namespace bicycle {

class bicycle_code;
class controlHub;

class biker_logic : public engine::Component {
 public:
  static constexpr const char* kRiderName = "char_anim";
  static constexpr const char* kRagdollName = "char_ragDoll(Clone)";
  // The bones a ragdoll takes over, below the rider and below the ragdoll alike.
  static constexpr std::array<const char*, 11> kBonePaths = {"root/Hips",
                                                             "root/Hips/Spine/Chest",
                                                             "root/Hips/Spine/Chest/Neck/Head",
                                                             "root/Hips/Spine/Chest/lShoulder/lArm",
                                                             "root/Hips/Spine/Chest/lShoulder/lArm/lForearm",
                                                             "root/Hips/Spine/Chest/rShoulder/rArm",
                                                             "root/Hips/Spine/Chest/rShoulder/rArm/rForearm",
                                                             "root/Hips/lUpperLeg",
                                                             "root/Hips/lUpperLeg/lLeg",
                                                             "root/Hips/rUpperLeg",
                                                             "root/Hips/rUpperLeg/rLeg"};
  static constexpr int kReverseLayer = 2;   // backward pedalling
  static constexpr int kFootDownLayer = 3;  // the right foot on the ground
  static constexpr float kLookAtWeight = 0.35f;

  // IK weights, 0..1.
  int IK_rightWeight = 1;
  int IK_leftWeight = 1;
  float IK_rightLegWeight = 1.0f;  // 0 while the right foot is down
  int IK_leftLegWeight = 1;
  // Smoothed blend values.
  float bikerLeanAngle = 0.0f;  // -1 leaning left .. 1 right
  float bikerMoveAlong = 0.0f;  // -1 back .. 1 forward
  float reverseSpeed = 0.0f;    // playback speed of backward pedalling, 0..1
  // Gaze.
  engine::ObjectRef lookPoint;
  engine::ObjectRef camPoint;  // the default point to look at
  engine::ObjectRef poi01;     // optional point of interest
  float distanceToPoi = 0.0f;  // metres: closer than this, the rider looks at `poi01`
  // IK goals, each optional.
  engine::ObjectRef IK_rightHandTarget, IK_leftHandTarget, IK_rightLegTarget, IK_leftLegTarget;
  engine::ObjectRef ragDoll;  // the ragdoll template
  bool ragdollLaunched = false;
  engine::ObjectRef fakeCharPhysJoint;  // the rider follows its pitch and yaw; none: no update
  engine::ObjectRef bikeRideOn;         // the bicycle body, "rigid_bike"
  // Crank passes of the pedalling clip per second for each km/h of the bicycle (the float
  // "pedalSpeed"): the legs keep time with the wheels.
  float pedalRate = 0.05f;

  engine::Animator* myAnimator = nullptr;
  bicycle_code* bikeStatusCrashed = nullptr;

  void PlayA(std::string stunt);
  void createRagDoll();
  void bikerComeback();

  void awake() override;
  void start() override;
  void update() override;

  static void reflect(engine::Reflector<biker_logic>& r);

 private:
  void ik(int layer);
  void layers(float kmh);

  controlHub* ctrlHub = nullptr;
  controlHub* outsideControls = nullptr;
};

}  // namespace bicycle
