/*
 * Rotates pictures by switching objects on and off while the group is faded out. A repeating timer
 * calls ChangeObject, whose sequence waits, hides the last object and shows the one drawn from a
 * TipBag. LastObjectIndex serves both as the bag's memory and as the record of what to hide.
 */
#include "menus/RandomObjectEnabler.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "menus/TipBag.h"

namespace menus {

void RandomObjectEnabler::reflect(engine::Reflector<RandomObjectEnabler>& r) {
  r.field("Objects", &RandomObjectEnabler::Objects)
      .field("DelayPerObject", &RandomObjectEnabler::DelayPerObject)
      .field("Fade", &RandomObjectEnabler::Fade)
      .field("Checked", &RandomObjectEnabler::Checked)
      .field("FreeBit", &RandomObjectEnabler::FreeBit)
      .field("LastObjectIndex", &RandomObjectEnabler::LastObjectIndex)
      .field("DontAnimateIfSingleObject", &RandomObjectEnabler::DontAnimateIfSingleObject)
      .operation("ChangeObject", &RandomObjectEnabler::ChangeObject);
}

void RandomObjectEnabler::start() {
  Fade = object().getComponent<PLW_UIFade>();
  Checked.assign(Objects.size(), false);
  // The scene may have several objects switched on; all go off so that only the drawn one shows.
  for (const engine::ObjectRef& o : Objects)
    if (o) o->setActive(false);
  if (Objects.empty()) {
    engine::Log::warning("RandomObjectEnabler on \"{}\" has no objects to show", object().name());
    return;
  }
  if (!(DontAnimateIfSingleObject && Objects.size() == 1))
    invokeRepeating("ChangeObject", DelayPerObject, DelayPerObject);
  LastObjectIndex = -1;
  showNext();
}

void RandomObjectEnabler::ChangeObject() {
  if (Fade) Fade->FadeOut();
  startSequence(change());
}

engine::Sequence RandomObjectEnabler::change() {
  // At a fade speed of 1.5 the group is gone after about 0.67 s, so the swap at 1.5 s is not seen.
  co_await engine::waitSeconds(kFadeOutTime);
  if (Fade) Fade->FadeIn();
  // Hide before drawing: showNext overwrites LastObjectIndex, and if the same object were drawn
  // again, hiding it afterwards would leave the screen empty.
  if (LastObjectIndex >= 0)
    if (const engine::ObjectRef& previous = Objects[static_cast<std::size_t>(LastObjectIndex)])
      previous->setActive(false);
  showNext();
}

void RandomObjectEnabler::showNext() {
  TipBag bag{Checked, FreeBit, LastObjectIndex};
  const int index = bag.draw([this](int n) { return random().range(0, n); });
  Checked = std::move(bag.checked);
  FreeBit = bag.freeBit;
  LastObjectIndex = bag.lastIndex;
  if (index >= 0)
    if (const engine::ObjectRef& shown = Objects[static_cast<std::size_t>(index)]) shown->setActive(true);
}

}  // namespace menus
