/*
 * Turns on-screen button state into values on the shared controlHub and forwards stunts as
 * messages to the pedals object. The race and brake flags and the wheelie state are read in
 * update(), which ramps RaceValue and writes Vertical and the rear brake. Horizontal bypasses that
 * path: its press handlers write it directly.
 */
#include "bicycle/MobileControlsButtons.h"

#include <algorithm>

#include "bicycle/controlHub.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace bicycle {

void MobileControlsButtons::reflect(engine::Reflector<MobileControlsButtons>& r) {
  r.field("BicyclePedal", &MobileControlsButtons::BicyclePedal)
      .field("outsideControls", &MobileControlsButtons::outsideControls)
      .field("MaxRaceValue", &MobileControlsButtons::MaxRaceValue)
      .operation("RacePressedDown", &MobileControlsButtons::RacePressedDown)
      .operation("RacePressedUp", &MobileControlsButtons::RacePressedUp)
      .operation("BrakePressedDown", &MobileControlsButtons::BrakePressedDown)
      .operation("BrakePressedUp", &MobileControlsButtons::BrakePressedUp)
      .operation("MovementPressedDown", &MobileControlsButtons::MovementPressedDown)
      .operation("MovementPressedUp", &MobileControlsButtons::MovementPressedUp)
      .operation("WheelingPressedDown", &MobileControlsButtons::WheelingPressedDown)
      .operation("WheelingPressedUp", &MobileControlsButtons::WheelingPressedUp)
      .operation("Jump", &MobileControlsButtons::Jump)
      .operation("Flip360", &MobileControlsButtons::Flip360)
      .operation("Left180", &MobileControlsButtons::Left180)
      .operation("StartWheeling", &MobileControlsButtons::StartWheeling);
}

// A tagged object replaces the reference set in the scene; if none is found, that reference stays.
void MobileControlsButtons::awake() {
  if (engine::Object* pedals = world().findWithTag("BicyclePedal")) BicyclePedal = pedals->ref();
}

void MobileControlsButtons::update() {
  const float dt = time().deltaTime;
  if (RacePressed) {
    // Climbs by one per second. The test precedes the addition, so 0.99 with a 0.02 s step gives
    // 1.01, left for the ceiling below to trim.
    if (RaceValue < 1.0f) RaceValue += dt;
  } else if (RaceValue > 0.0f) {
    RaceValue = std::max(RaceValue - dt, 0.0f);
  }
  // Idle buttons leave the record to the other sources; the frame after the last use still writes.
  const bool active = RacePressed || BrakePressed || Wheeling || RaceValue > 0.0f;
  controlHub* hub = (active || wasActive_) ? outsideControls.get() : nullptr;
  // Updated after the hub is chosen: when the brake is let go at RaceValue 0, this frame still
  // writes brake off and Vertical 0, and the next writes nothing.
  wasActive_ = active;
  if (hub) hub->rearBrakeOn = BrakePressed;  // the button layout brakes only the rear wheel
  if (RaceValue > MaxRaceValue) RaceValue = MaxRaceValue;
  if (hub) hub->Vertical = RaceValue;
  if (Wheeling) {
    // Set after Vertical is written, so the hub sees it next frame, once the ramp and ceiling have
    // been applied.
    RaceValue = kWheelieValue;
    engine::Log::info("Wheelinggggg.....!!!!!");
  }
}

void MobileControlsButtons::MovementPressedDown(float value) {
  if (controlHub* hub = outsideControls.get()) hub->Horizontal = value;
}

void MobileControlsButtons::MovementPressedUp() {
  if (controlHub* hub = outsideControls.get()) hub->Horizontal = 0.0f;
}

// The stunt is sent once per press, while update() renews the wheelie's RaceValue every frame
// until release.
void MobileControlsButtons::WheelingPressedDown() {
  Wheeling = true;
  callStunt("StuntManual");
  MaxRaceValue = kWheelieCeiling;
}

void MobileControlsButtons::WheelingPressedUp() {
  Wheeling = false;
  // Sets the fixed normal ceiling, not whatever MaxRaceValue held before the press.
  MaxRaceValue = kNormalCeiling;
}

void MobileControlsButtons::callStunt(std::string_view operation) {
  if (BicyclePedal) BicyclePedal->sendMessage(operation);
}

}  // namespace bicycle
