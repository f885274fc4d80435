#pragma once
// The on-screen button layout: throttle (ramped), rear brake, left and right steering, wheelie,
// and one-touch stunt buttons that call the stunt controller (the object tagged "BicyclePedal")
// by operation name.
//
// The held throttle climbs by 1 per second to its ceiling (0.9, or 2 while the wheelie button is
// held) and falls back by 1 per second when released. While wheeling the ramp is forced to 1.1,
// so from the next frame on `Vertical` is 1.1: the bicycle's wheelie drive. The layout writes
// the record only while one of its buttons is in use or the ramp is above 0 (and the frame
// after), so the keys and the joysticks work beside it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bicycle {

class controlHub;

class MobileControlsButtons : public engine::Component {
 public:
  static constexpr float kNormalCeiling = 0.9f;
  static constexpr float kWheelieCeiling = 2.0f;
  static constexpr float kWheelieValue = 1.1f;

  engine::ObjectRef BicyclePedal;           // the stunt controller, found by tag at creation
  engine::Ref<controlHub> outsideControls;  // configured by the scene
  bool RacePressed = false;
  bool BrakePressed = false;
  bool Wheeling = false;
  float RaceValue = 0.0f;
  float MaxRaceValue = kNormalCeiling;

  void awake() override;
  void update() override;

  void RacePressedDown() { RacePressed = true; }
  void RacePressedUp() { RacePressed = false; }
  void BrakePressedDown() { BrakePressed = true; }
  void BrakePressedUp() { BrakePressed = false; }
  void MovementPressedDown(float value);
  void MovementPressedUp();
  void WheelingPressedDown();
  void WheelingPressedUp();
  void Jump() { callStunt("StuntBunnyHope"); }
  void Flip360() { callStunt("StuntBackFlip360"); }
  void Left180() { callStunt("StuntTurnLeft180"); }
  void StartWheeling() { callStunt("StuntManual"); }

  static void reflect(engine::Reflector<MobileControlsButtons>& r);

 private:
  // Nothing happens when there is no stunt controller or it has no such operation.
  void callStunt(std::string_view operation);
  bool wasActive_ = false;
};

}  // namespace bicycle
