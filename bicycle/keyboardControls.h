#pragma once
// The desktop keys (and a gamepad, through the engine's "Vertical" and "Horizontal" axes) as the
// bicycle's input: W/S pedal and front brake, A/D steer, 2 the wheelie drive, F/V and E/Q shift
// the rider's weight, X rear brake, R restart (right Shift with it: full restart), C reverse,
// Esc back to the main menu through the loading scene.
//
// The keys write the record while any of them is in use (and in the frame after), so on a
// desktop the on-screen controls work beside them.
//
// Pedalling is scaled by 1 / 1.112 so that full throttle (0.899) stays just below the wheelie
// threshold 0.9; braking keeps the axis' full -1. Key 2 writes exactly 1.

#include <string>

#include "engine/core/Component.h"

namespace bicycle {

class controlHub;

class keyboardControls : public engine::Component {
 public:
  static constexpr float kPedalScale = 1.112f;
  static constexpr float kShiftStep = 0.1f;  // weight shift per frame while F/V or E/Q is held

  std::string BackSceneName = "MainMenu";  // opened through the loading scene on Esc

  controlHub* ctrlHub() const { return outsideControls; }

  void awake() override;
  void update() override;

  static void reflect(engine::Reflector<keyboardControls>& r);

 private:
  controlHub* outsideControls = nullptr;
  bool wasActive_ = false;
};

// One frame's weight shift: +step while `more` is held, -step while `less` is, limited to -1..1;
// neither held returns it to 0.
float stepMassShift(float value, bool more, bool less);

}  // namespace bicycle
