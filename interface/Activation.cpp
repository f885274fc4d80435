/*
 * Components that switch objects, an animation or an animator flag on or off, either when their
 * condition holds or after a delay. The delayed ones call invoke in start with the name of an
 * operation registered in reflect; the two strings must stay equal. Those tied to being shown act
 * in onEnable, and the watching one tests its list in each lateUpdate.
 */
#include "interface/Activation.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace interface {
namespace {

void showAll(const std::vector<engine::ObjectRef>& objects, bool on) {
  for (const engine::ObjectRef& o : objects)
    if (o) o->setActive(on);
}

}  // namespace

void EnableWhenAllEnable::reflect(engine::Reflector<EnableWhenAllEnable>& r) {
  r.field("ToCheck", &EnableWhenAllEnable::ToCheck)
      .field("ToEnable", &EnableWhenAllEnable::ToEnable)
      .field("SelfDestructAfter", &EnableWhenAllEnable::SelfDestructAfter);
}

void EnableWhenAllEnable::lateUpdate() {
  // An empty reference counts as shown, so it cannot hold the others back.
  const bool all = std::all_of(ToCheck.begin(), ToCheck.end(),
                               [](const engine::ObjectRef& o) { return !o || o->activeInHierarchy(); });
  if (!all) return;
  // Without SelfDestructAfter this repeats each frame while the condition holds, switching on
  // again what others have hidden.
  showAll(ToEnable, true);
  if (SelfDestructAfter) world().destroy(object());
}

void EnableAfterDelay::reflect(engine::Reflector<EnableAfterDelay>& r) {
  r.field("Objects", &EnableAfterDelay::Objects)
      .field("Delay", &EnableAfterDelay::Delay)
      .operation("Enable", &EnableAfterDelay::Enable);
}

void EnableAfterDelay::start() { invoke("Enable", Delay); }
void EnableAfterDelay::Enable() { showAll(Objects, true); }

void EnableWhenShown::reflect(engine::Reflector<EnableWhenShown>& r) {
  r.field("ToEnable", &EnableWhenShown::ToEnable);
}
void EnableWhenShown::onEnable() { showAll(ToEnable, true); }

void DisableWhenShown::reflect(engine::Reflector<DisableWhenShown>& r) {
  r.field("ToDisable", &DisableWhenShown::ToDisable);
}
void DisableWhenShown::onEnable() { showAll(ToDisable, false); }

void SideAnimationDelay::reflect(engine::Reflector<SideAnimationDelay>& r) {
  r.field("time", &SideAnimationDelay::time).operation("PlayAnim", &SideAnimationDelay::PlayAnim);
}

void SideAnimationDelay::start() { invoke("PlayAnim", time); }

void SideAnimationDelay::PlayAnim() {
  if (auto* animation = object().getComponent<engine::Animation>()) animation->play();
}

void SetState::reflect(engine::Reflector<SetState>& r) {
  r.field("Anim", &SetState::Anim)
      .field("Duration", &SetState::Duration)
      .field("boolStateName", &SetState::boolStateName)
      .field("value", &SetState::value)
      .field("Delay", &SetState::Delay)
      .operation("Perform", &SetState::Perform)
      .operation("TurnOff", &SetState::TurnOff);
}

void SetState::start() { invoke("Perform", Delay); }

void SetState::Perform() {
  if (Anim) Anim->setBool(boolStateName, value);
  // With Delay 1 and Duration 3 the flag is set 1 second after start and flipped at 4; a Duration
  // of 0 still schedules TurnOff.
  if (Duration >= 0.0f) invoke("TurnOff", Duration);
}

void SetState::TurnOff() {
  // Writes the opposite of value, not what the flag held before Perform.
  if (Anim) Anim->setBool(boolStateName, !value);
}

}  // namespace interface
