/*
 * Rotates tips on a text element. A repeating timer calls ChangeHelp, which starts the fade-out
 * and a sequence that waits, fades back in and draws the next tip. The draw state lives in
 * Checked, FreeBit and HelpIndex and is passed through a TipBag each time.
 */
#include "menus/RandomHelp.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace menus {

void RandomHelp::reflect(engine::Reflector<RandomHelp>& r) {
  r.field("texts", &RandomHelp::texts)
      .field("Checked", &RandomHelp::Checked)
      .field("FreeBit", &RandomHelp::FreeBit)
      .field("DelayPerText", &RandomHelp::DelayPerText)
      .field("Display", &RandomHelp::Display)
      .field("Fade", &RandomHelp::Fade)
      .field("HelpIndex", &RandomHelp::HelpIndex)
      .field("DontAnimateIfSingleObject", &RandomHelp::DontAnimateIfSingleObject)
      .operation("ChangeHelp", &RandomHelp::ChangeHelp);
}

void RandomHelp::start() {
  Display = object().getComponent<engine::Text>();
  Fade = object().getComponent<PLW_UIFade>();
  Checked.assign(texts.size(), false);
  if (texts.empty()) {
    engine::Log::warning("RandomHelp on \"{}\" has no tips to show", object().name());
    return;
  }
  if (!(DontAnimateIfSingleObject && texts.size() == 1))
    invokeRepeating("ChangeHelp", DelayPerText, DelayPerText);
  HelpIndex = -1;
  showNext();
}

// By default fades start at 4 s and 8 s and new tips appear at 5 s and 9 s. Keep DelayPerText
// above kFadeOutTime, or a new fade-out begins before the last change is done.
void RandomHelp::ChangeHelp() {
  if (Fade) Fade->FadeOut();
  startSequence(change());
}

engine::Sequence RandomHelp::change() {
  co_await engine::waitSeconds(kFadeOutTime);
  if (Fade) Fade->FadeIn();
  showNext();
}

void RandomHelp::showNext() {
  // The bag lasts for one draw; its state is written back below so that the next draw continues
  // from it.
  TipBag bag{Checked, FreeBit, HelpIndex};
  const int index = bag.draw([this](int n) { return random().range(0, n); });
  Checked = std::move(bag.checked);
  FreeBit = bag.freeBit;
  HelpIndex = bag.lastIndex;
  if (index >= 0 && Display) Display->text = texts[static_cast<std::size_t>(index)];
}

}  // namespace menus
