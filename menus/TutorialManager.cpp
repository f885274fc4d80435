/*
 * Walks through the tutorial steps one at a time, with CurrentHelpToShowShownIndex as the state
 * that ties the calls together. Scheduling sets the index and starts the step's delay, ShowHelp
 * shows whichever step the index then names, and a completion report hides that step and schedules
 * the next. TutorialCompleteTests turns named control events into those reports.
 */
#include "menus/TutorialManager.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace menus {
namespace {

// Takes empty references too, so a step may leave out its pointer or completion object.
void show(const engine::ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void TutorialManager::reflect(engine::Reflector<TutorialManager>& r) {
  r.field("CurrentHelpToShowShownIndex", &TutorialManager::CurrentHelpToShowShownIndex)
      .field("TutorialUIParent", &TutorialManager::TutorialUIParent)
      .operation("ScheduleHelpWithIndex", &TutorialManager::ScheduleHelpWithIndex)
      .operation("ShowHelp", &TutorialManager::ShowHelp)
      .operation("TutorialHelpDidCompleted", &TutorialManager::TutorialHelpDidCompleted)
      .operation("AllHelpDone", &TutorialManager::AllHelpDone);
}

void TutorialManager::start() {
  CurrentHelpToShowShownIndex = 0;
  show(TutorialUIParent, true);
  for (const TutorialHelp& step : Tutorial) {
    show(step.HelpGO, false);
    show(step.GoOnCompletion, false);
    show(step.ControlGO, false);
  }
  ScheduleHelpWithIndex(0);
}

void TutorialManager::ScheduleHelpWithIndex(int ind) {
  // An index outside the list changes nothing: the current step stays as it was and no call is
  // scheduled.
  if (ind < 0 || ind >= static_cast<int>(Tutorial.size())) return;
  CurrentHelpToShowShownIndex = ind;
  invoke("ShowHelp", Tutorial[static_cast<std::size_t>(ind)].Delay);
}

void TutorialManager::ShowHelp() {
  // The delayed call carries no argument, so the step comes from the index that
  // ScheduleHelpWithIndex stored.
  const int i = CurrentHelpToShowShownIndex;
  if (i < 0 || i >= static_cast<int>(Tutorial.size())) return;
  const TutorialHelp& step = Tutorial[static_cast<std::size_t>(i)];
  show(step.HelpGO, true);
  show(step.ControlGO, true);
}

void TutorialManager::TutorialHelpDidCompleted(int ind) {
  // No step follows the last, so it ends the tutorial instead of scheduling: with five steps, 4
  // takes this branch.
  if (ind == static_cast<int>(Tutorial.size()) - 1) {
    AllHelpDone();
    return;
  }
  // A report for any other step is dropped, so repeating step 1 while step 2 is current does not
  // advance the tutorial twice.
  if (ind != CurrentHelpToShowShownIndex || ind < 0) return;
  const TutorialHelp& step = Tutorial[static_cast<std::size_t>(ind)];
  show(step.HelpGO, false);
  show(step.ControlGO, false);
  show(step.GoOnCompletion, true);
  ScheduleHelpWithIndex(CurrentHelpToShowShownIndex + 1);
}

void TutorialManager::AllHelpDone() {
  // A ShowHelp still waiting for its delay must not run once the tutorial's objects are being
  // removed.
  cancelInvoke("ShowHelp");
  if (TutorialUIParent) world().destroy(*TutorialUIParent);
}

void TutorialCompleteTests::reflect(engine::Reflector<TutorialCompleteTests>& r) {
  r.field("Manager", &TutorialCompleteTests::Manager)
      .operation("DriveCarPressed", &TutorialCompleteTests::DriveCarPressed)
      .operation("RacePressed", &TutorialCompleteTests::RacePressed)
      .operation("BrakePressed", &TutorialCompleteTests::BrakePressed)
      .operation("ControlCarPressed", &TutorialCompleteTests::ControlCarPressed)
      .operation("AllHelpDone", &TutorialCompleteTests::AllHelpDone);
}

void TutorialCompleteTests::completed(int step) {
  if (Manager) Manager->TutorialHelpDidCompleted(step);
}

// The numbers are zero-based positions in the manager's list, so entry 0 is not reported from
// here.
void TutorialCompleteTests::DriveCarPressed() { completed(1); }
void TutorialCompleteTests::RacePressed() { completed(2); }
void TutorialCompleteTests::BrakePressed() { completed(3); }
void TutorialCompleteTests::ControlCarPressed() { completed(4); }
// Removes this component, not the object that carries it.
void TutorialCompleteTests::AllHelpDone() { world().destroy(*this); }

}  // namespace menus
