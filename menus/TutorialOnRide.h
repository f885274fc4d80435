#pragma once
// The step-by-step tutorial on the player's rides. It runs on every ride until the player has
// finished it once (then "TutorialDone" is 1 and rides go without it), and the ride's real
// controls complete its steps: a step counts the first use of its control once its panel has
// been on screen for `ReadSeconds`. So a throttle held from before the panel still lets the
// panel be read, and a control tried before its own step comes does not end that step unseen.
// The tutorial never holds the ride up: its panels only point, and the ride runs on beneath;
// while the ride is paused (or held nearly still by a dialogue) the panels step aside.

#include <functional>

#include "engine/core/Component.h"
#include "menus/TutorialManager.h"

namespace menus {

// Whether each control the tutorial teaches is in use now, read from where the ride's buttons,
// keys and tilt land. An empty reading never counts.
struct TutorialControls {
  std::function<bool()> driving;   // the throttle is held (step 1)
  std::function<bool()> racing;    // nitrous is burning (step 2)
  std::function<bool()> braking;   // the brake is held (step 3)
  std::function<bool()> steering;  // the bicycle is steered by tilt, keys or a stick (step 4)
};

class TutorialOnRide : public engine::Component {
 public:
  engine::ObjectRef Tutorial;  // the tutorial's root, built inactive; switched on by the start
  engine::Ref<TutorialManager> Manager;
  engine::Ref<TutorialCompleteTests> Reporter;
  TutorialControls Controls;
  float ReadSeconds = 1.0f;  // seconds a step is on screen before its control counts

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<TutorialOnRide>& r);

 private:
  bool inUse(int step) const;
  void report(int step);
  void finish();

  bool running_ = false;
  int step_ = -1;
  float shownFor_ = 0.0f;  // seconds the current step's panel has been on screen
};

}  // namespace menus
