#pragma once
// The physics bicycle: one rigid body on two wheel colliders, driven by the `controlHub` on
// "gameScenario", read once per physics step. Pedal input drives the rear wheel, the front
// brake input brakes the front wheel, steering turns the front wheel within a limit that
// narrows with speed. Balance, leaning, wheelies and nose-downs come from moving the body's
// centre of mass (the `CoM` marker's local position, copied to the body): it rides below the
// wheels' contact line, so the bicycle hangs like a pendulum and rights itself.
//
// It also keeps the wheel, fork, handlebar and swing-arm models in line with the colliders,
// crashes when roll or pitch enters its window (unless a stunt runs), restarts on request (in
// place, lifted 0.1 m and set upright, or at (0, 1, -11)), toggles reverse at standstill, and
// publishes the speed in km/h. Wheel models show green while driven, red while braked.

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {
class RigidBody;
class WheelCollider;
}  // namespace engine

namespace bicycle {

class controlHub;
class pedalControls;

class bicycle_code : public engine::Component {
 public:
  static constexpr engine::Vec3 kStartPosition{0.0f, 1.0f, -11.0f};  // a full restart's place
  static constexpr float kRestartLift = 0.1f;                        // metres per held step

  // Configured references.
  engine::Ref<engine::WheelCollider> coll_frontWheel, coll_rearWheel;
  engine::ObjectRef meshFrontWheel, meshRearWheel;  // wheel models, also the state colours
  engine::ObjectRef CoM;                            // child marker: the centre of mass
  engine::ObjectRef rearPendulumn;                  // optional rear swing arm
  engine::ObjectRef steeringWheel;                  // handlebar model
  engine::ObjectRef suspensionFront_down;           // the fork's lower legs
  // Tuning (scene data).
  float crashAngle01 = 0.0f, crashAngle02 = 0.0f;  // roll window (Euler z, degrees): fallen
  float crashAngle03 = 0.0f, crashAngle04 = 0.0f;  // pitch window (Euler x, degrees): fallen
  float normalCoM = 0.0f;                          // metres, centre-of-mass height while riding
  float CoMWhenCrahsed = 0.0f;                     // metres, centre-of-mass height once fallen
  float frontBrakePower = 0.0f;                    // N·m at full brake input, ×30 at creation
  float LegsPower = 0.0f;                          // N·m at full pedal input, ×20 at creation
  float airRes = 0.0f;                             // air resistance factor of the body's drag

  // Working state.
  bool crashed = false;
  bool isFrontWheelInAir = true;
  float stiffPowerGain = 0.0f;
  float tmpMassShift = 0.0f;
  int normalFrontSuspSpring = 0, normalRearSuspSpring = 0;
  bool forgeBlocked = true;
  float baseDistance = 0.0f;  // metres, wheelbase
  float tempMaxWheelAngle = 0.0f;
  float frontWheelAPD = 0.0f;
  bool rearPend = false;
  engine::ObjectRef pedals;                // "bicycle_pedals": the stunt controller's object
  engine::Ref<pedalControls> linkToStunt;  // its stunt controller: a running stunt suspends falls
  // Read-outs of the last physics step, for traces of a ride: the body's local Euler angles
  // (degrees, 0..360), its place (metres) and the published speed (km/h).
  engine::Vec3 traceAngles{0.0f}, tracePosition{0.0f};
  float traceSpeed = 0.0f;

  // Class-wide read-outs.
  static inline float bikeSpeed = 0.0f;  // km/h to a tenth, never negative
  static inline bool isReverseOn = false;
  static inline const engine::ClassWideState classWide{
      "bicycle_code",
      {engine::ClassWideState::field("bikeSpeed", bikeSpeed),
       engine::ClassWideState::field("isReverseOn", isReverseOn)}};

  controlHub* ctrlHub() const { return outsideControls; }

  void start() override;
  void fixedUpdate() override;

  void ApplyLocalPositionToVisuals(engine::WheelCollider& collider);
  void RearSuspensionRestoration();
  void FrontSuspensionRestoration(int sprWeakness);

  // The rules' arithmetic, shared with the tests.
  static float speedKmh(float metresPerSecond);  // to a tenth, halves to even
  static float steeringLimit(float speedKmh);    // degrees
  static float reverseTorque(float legsPower, float vertical, float speedKmh);
  static float wheelieRaise(float roll, float speedKmh);  // metres the CoM drops in a wheelie
  static bool inWindow(float angle, float from, float to) { return from <= angle && angle <= to; }

  static void reflect(engine::Reflector<bicycle_code>& r);

 private:
  bool stuntRunning() const;
  void copyCoM();
  void paint(const engine::ObjectRef& wheel, engine::Vec3 rgb);
  void wheelieDrive(const engine::Vec3& euler);
  void frontBrakeBlock(const engine::Vec3& euler);
  void restart();

  controlHub* outsideControls = nullptr;
  engine::RigidBody* body_ = nullptr;
};

}  // namespace bicycle
