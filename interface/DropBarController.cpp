/*
 * Opens and closes a side bar by playing clips on its object, with isBarActive recording which way
 * it last went. BarBtn turns a press into BarActive or BarInactive according to that flag, and
 * BarActive also closes the listed bars by writing to their controllers' flags directly. Both look
 * at the clip still playing before they touch their own flag, so a request made in mid-animation
 * can leave it as it was.
 */
#include "interface/DropBarController.h"

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace interface {
namespace {

engine::Animation* animationOf(engine::Object* o) {
  return o ? o->getComponent<engine::Animation>() : nullptr;
}

// False for a null object or one without an animation, so a bar drawn without one never holds up a
// request.
bool playing(engine::Object* o, const char* clip) {
  const engine::Animation* a = animationOf(o);
  return a && a->isPlaying(clip);
}

// A bar drawn without an animation simply hides when it closes.
void play(engine::Object* o, const char* clip) {
  if (engine::Animation* a = animationOf(o))
    a->play(clip);
  else if (o && std::string_view(clip) == DropBarController::kClose)
    o->setActive(false);
}

}  // namespace

void DropBarController::reflect(engine::Reflector<DropBarController>& r) {
  r.field("isBarActive", &DropBarController::isBarActive)
      .field("BarController", &DropBarController::BarController)
      .field("HideBar", &DropBarController::HideBar)
      .operation("BarActive", &DropBarController::BarActive)
      .operation("BarInactive", &DropBarController::BarInactive)
      .operation("BarBtn", &DropBarController::BarBtn);
}

// Hides the bar first; one saved with isBarActive set then opens through BarActive, with its clip
// and the closing of the others.
void DropBarController::start() {
  if (BarController) BarController->setActive(false);
  if (isBarActive) BarActive();
}

void DropBarController::BarActive() {
  engine::Object* bar = BarController.get();
  if (bar) bar->setActive(true);
  // While the closing clip plays, the opening is skipped and the flag stays unchanged, yet the
  // loop below still closes the other bars.
  if (!playing(bar, kClose)) {
    play(bar, kOpen);
    isBarActive = true;
  }
  for (const engine::ObjectRef& other : HideBar) {
    // This bar's own object may be in the list, so a group of bars can share the same entries;
    // without the last test it would close itself again.
    if (!other || !other->activeInHierarchy() || other.get() == &object()) continue;
    // The clip plays on the neighbour's first child, not on its BarController, so the bar must
    // keep that place in the hierarchy.
    engine::Transform* child = other->transform().firstChild();
    engine::Object* firstChild = child ? &child->object() : nullptr;
    auto* controller = other->getComponent<DropBarController>();
    if (playing(firstChild, kClose) || !controller || !controller->isBarActive) continue;
    play(firstChild, kClose);
    controller->isBarActive = false;
  }
}

void DropBarController::BarInactive() {
  engine::Object* bar = BarController.get();
  if (playing(bar, kOpen)) return;
  play(bar, kClose);
  isBarActive = false;
}

void DropBarController::BarBtn() {
  if (isBarActive)
    BarInactive();
  else
    BarActive();
}

}  // namespace interface
