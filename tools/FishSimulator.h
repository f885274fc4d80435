#pragma once
// A swimming creature on a rigid body. It swims along its own right axis, speeding up to
// `SwimMaxVelocity` while the forward key (Up arrow) or button is held and slowing to rest
// otherwise; Space boosts up to `BoostMaxValue` times. W/S pitch it and A/D turn it by a degree
// a frame, and a turn keeps going after the key is let go, until the opposite key. It dives
// and surfaces as the water volumes report it (gravity off under water, on at the surface),
// levels out under water, starves slowly, and attacks and eats prey: a prey it eats is held in
// its mouth, shrunk, and removed after two seconds, and gives it 10 health.
//
// Reads "LevNo" and "LockedFrom" at start. Its animator plays "Attack" while the bool is on.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tools/FishState.h"

namespace engine {
class RigidBody;
class Animator;
}  // namespace engine

namespace tools {

class FishSimulator : public engine::Component {
 public:
  static constexpr float kSwimForce = 10000.0f;  // newtons along the right axis while swimming forward
  static constexpr float kEatHealth = 10.0f;     // health a prey gives
  static constexpr float kEatSeconds = 2.0f;     // a prey is held this long, then removed
  static constexpr float kManualAttackSeconds = 1.0f;
  static constexpr float kPreyShrink = 0.8f;  // a held prey's scale, of its own

  int LevNO = 0;
  int LockedFrom = 0;
  float UnderRotationSpeed = 0.01f;  // not used
  bool keyPressedW = false, keyPressedA = false, keyPressedS = false, keyPressedD = false;
  bool keyPressedArrowForward = false, keyPressedBoost = false;
  float SwimMaxVelocity = 5.0f;    // metres per second
  float SwimAcceleration = 5.0f;   // metres per second, per second
  float BoostCurrentValue = 1.0f;  // speed multiplier
  float BoostMaxValue = 1.5f;
  float BoostAcceleration = 1.0f;  // multiplier change per second
  float CurrentVelocity = 0.0f;    // metres per second
  FishState CurrentState = FishState::WaterSurface;
  float TimeOnSurface = 0.0f, TimeInWater = 0.0f;            // seconds in the current state
  float RotateUp = 0.0f, RotateLeft = 0.0f, Forward = 0.0f;  // -1, 0 or 1
  bool WaterUpColliding = false;
  engine::ObjectRef MouthJoint;
  engine::Ref<engine::Animator> AnimationController;
  engine::ObjectRef AttackedPrey;
  engine::ObjectRef BloodDefault;  // not used
  float MaxHealth = 100.0f;
  float CurrentHealth = 100.0f;
  float HealthStarvingSpeed = 0.1f;  // health lost per second
  engine::ObjectRef ManualAttackButton;

  void start() override;
  void update() override;
  void lateUpdate() override;

  void ForwardButtonDown() { keyPressedArrowForward = true; }
  void ForwardButtonUp() { keyPressedArrowForward = false; }
  void ToggleBoost() { keyPressedBoost = !keyPressedBoost; }
  void ManualAttackButtonPressed();
  void DoneManualAttack();
  void EnableManualAttack() { showAttackButton(true); }
  void DisableManualAttack() { showAttackButton(false); }
  void EatPrey(engine::Object* prey);
  void EatPreyFinally(engine::Object* prey);
  void DoneAttack();
  void IncrementHealthBy(float value);
  void TestPlayerStateOnWaterUpCollission() { WaterUpColliding = true; }
  void TestPlayerStateOnWaterUpNotColliding() { WaterUpColliding = false; }
  void TestPlayerStateOnWaterTopCollission();
  void TestPlayerStateOnWaterTopNotColliding();
  void ChangeFishStateFromWaterSurfaceToUnderWater();
  void ChangeFishStateFromUnderWaterToWaterSurface();
  void AttackingFishLevController() {}

  static void reflect(engine::Reflector<FishSimulator>& r);

 private:
  void readKeys();
  void showAttackButton(bool shown);
  void setAttack(bool on);
  bool diving() const { return RotateUp < 0.0f && keyPressedArrowForward; }

  engine::RigidBody* rigid_ = nullptr;
};

}  // namespace tools
