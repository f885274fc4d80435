#pragma once
// The physics bicycle's one input record. Every input source (keys, joysticks, on-screen
// buttons) writes it in its per-frame update; the bicycle, the rider, the stunts and the chase
// camera read it. It lives on the object "gameScenario", where the others find it at creation.

#include "engine/core/Component.h"

namespace bicycle {

class controlHub : public engine::Component {
 public:
  static constexpr const char* kObjectName = "gameScenario";

  float Vertical = 0.0f;             // -1 front brake .. 1 pedal; above 0.9 the wheelie drive
  float Horizontal = 0.0f;           // -1 full left .. 1 full right
  float VerticalMassShift = 0.0f;    // rider's weight, -1 back .. 1 forward
  float HorizontalMassShift = 0.0f;  // rider's weight, -1 left .. 1 right
  bool ESPMode = false;              // toggled by a touch button; nothing reads it
  bool rearBrakeOn = false;
  bool restartBike = false;      // held: acted on in every physics step while set
  bool fullRestartBike = false;  // with restartBike: back to the park's start
  bool reverse = false;          // one-shot: the bicycle clears it when it toggles reverse

  // The record on "gameScenario" of `world`; null (with a warning naming `who`) when missing.
  static controlHub* find(engine::World& world, std::string_view who);

  static void reflect(engine::Reflector<controlHub>& r);
};

}  // namespace bicycle
