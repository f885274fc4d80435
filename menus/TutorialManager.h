#pragma once
// The step-by-step tutorial: each step's panel shows after its own delay, with the pointer at
// the control it teaches; when the player completes the step on screen, its panel and pointer
// go, its completion object shows and the next step is scheduled. Completing the last step
// removes the whole tutorial.

#include <vector>

#include "engine/core/Component.h"

namespace menus {

// One step of the tutorial.
struct TutorialHelp {
  engine::ObjectRef HelpGO;          // the step's panel
  engine::ObjectRef ControlGO;       // points at the control the step teaches: hidden at start,
                                     // shown with the step's panel (optional)
  engine::ObjectRef GoOnCompletion;  // shown when the step is done (optional)
  float Delay = 0.0f;                // seconds before the step is shown
};

class TutorialManager : public engine::Component {
 public:
  std::vector<TutorialHelp> Tutorial;
  int CurrentHelpToShowShownIndex = 0;
  engine::ObjectRef TutorialUIParent;

  void start() override;
  void ScheduleHelpWithIndex(int ind);
  void ShowHelp();
  void TutorialHelpDidCompleted(int ind);
  void AllHelpDone();

  static void reflect(engine::Reflector<TutorialManager>& r);
};

// Reports the player's first uses of the controls to the tutorial: driving completes step 1,
// racing step 2, braking step 3, steering step 4.
class TutorialCompleteTests : public engine::Component {
 public:
  engine::Ref<TutorialManager> Manager;

  void DriveCarPressed();
  void RacePressed();
  void BrakePressed();
  void ControlCarPressed();
  void AllHelpDone();

  static void reflect(engine::Reflector<TutorialCompleteTests>& r);

 private:
  void completed(int step);
};

}  // namespace menus
