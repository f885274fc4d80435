#include "menus/TutorialOnRide.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/SettingsService.h"

namespace menus {
namespace {

bool reads(const std::function<bool()>& inUse) { return inUse && inUse(); }

}  // namespace

void TutorialOnRide::reflect(engine::Reflector<TutorialOnRide>& r) {
  r.field("Tutorial", &TutorialOnRide::Tutorial)
      .field("Manager", &TutorialOnRide::Manager)
      .field("Reporter", &TutorialOnRide::Reporter)
      .field("ReadSeconds", &TutorialOnRide::ReadSeconds);
}

void TutorialOnRide::start() {
  if (engine::SettingsService::of(engine()).getInt(core::StoreKeys::TutorialDone) == 1) {
    engine::Log::info("The tutorial was finished on an earlier ride");
    if (Tutorial) world().destroy(*Tutorial);
    if (Reporter) Reporter->AllHelpDone();
    world().destroy(*this);
    return;
  }
  if (!Tutorial || !Manager) {
    engine::Log::error("The ride's tutorial has no {}", Tutorial ? "manager" : "panels");
    return;
  }
  Tutorial->setActive(true);
  running_ = true;
}

void TutorialOnRide::update() {
  if (!running_) return;
  if (!Manager) {  // the last step removed the tutorial
    finish();
    return;
  }
  // A paused ride, or one a dialogue holds nearly still, shows its own panel: the cards step
  // aside until the ride runs again.
  const bool riding = time().timeScale >= 1.0f;
  if (Tutorial && Tutorial->activeSelf() != riding) Tutorial->setActive(riding);
  const int i = Manager->CurrentHelpToShowShownIndex;
  const bool valid = i >= 0 && i < static_cast<int>(Manager->Tutorial.size());
  const engine::Object* panel = valid ? Manager->Tutorial[static_cast<std::size_t>(i)].HelpGO.get() : nullptr;
  if (i != step_ || !panel || !panel->activeInHierarchy()) {
    // A new step, one still waiting for its delay, or the ride's interface hidden (paused or
    // ended): the reading time starts again when the panel is on screen.
    step_ = i;
    shownFor_ = 0.0f;
    if (!panel || !panel->activeInHierarchy()) return;
  }
  shownFor_ += time().deltaTime;
  if (shownFor_ >= ReadSeconds && inUse(i)) report(i);
}

bool TutorialOnRide::inUse(int step) const {
  switch (step) {
    case 1: return reads(Controls.driving);
    case 2: return reads(Controls.racing);
    case 3: return reads(Controls.braking);
    case 4: return reads(Controls.steering);
    default: return false;  // the welcome card has a button of its own
  }
}

void TutorialOnRide::report(int step) {
  if (!Reporter) return;
  switch (step) {
    case 1: Reporter->DriveCarPressed(); break;
    case 2: Reporter->RacePressed(); break;
    case 3: Reporter->BrakePressed(); break;
    case 4: Reporter->ControlCarPressed(); break;
    default: break;
  }
}

void TutorialOnRide::finish() {
  running_ = false;
  engine::SettingsService::of(engine()).setInt(core::StoreKeys::TutorialDone, 1);
  engine::Log::info("The tutorial is finished");
  if (Reporter) Reporter->AllHelpDone();
  world().destroy(*this);
}

}  // namespace menus
