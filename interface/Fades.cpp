/*
 * Drives two kinds of canvas fade. FadeInOutAdvanced does not touch the alpha: its two operations
 * schedule each other by name and send FadeIn and FadeOut messages to the object, counting the
 * rounds in currentCount. FadeInOut changes the alpha itself in update, with TextIn and TextOut as
 * the direction and its FadeIn and FadeOut as the switches between them.
 */
#include "interface/Fades.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace interface {

void FadeInOutAdvanced::reflect(engine::Reflector<FadeInOutAdvanced>& r) {
  r.field("StartDelay", &FadeInOutAdvanced::StartDelay)
      .field("VisibleDuration", &FadeInOutAdvanced::VisibleDuration)
      .field("FadeDuration", &FadeInOutAdvanced::FadeDuration)
      .field("Count", &FadeInOutAdvanced::Count)
      .field("currentCount", &FadeInOutAdvanced::currentCount)
      .field("SelfDestructAfter", &FadeInOutAdvanced::SelfDestructAfter)
      .field("Canvas_Group", &FadeInOutAdvanced::Canvas_Group)
      .field("Fade", &FadeInOutAdvanced::Fade)
      .operation("FadeInOut", &FadeInOutAdvanced::FadeInOut)
      .operation("FadeOutIn", &FadeInOutAdvanced::FadeOutIn);
}

void FadeInOutAdvanced::start() {
  invoke("FadeInOut", StartDelay);
  Canvas_Group = object().getComponent<engine::CanvasGroup>();
  Fade = object();
}

void FadeInOutAdvanced::FadeInOut() {
  if (Fade) Fade->sendMessage("FadeIn");
  invoke("FadeOutIn", VisibleDuration);
}

void FadeInOutAdvanced::FadeOutIn() {
  if (Fade) Fade->sendMessage("FadeOut");
  // Counted after the fade out is sent, so the panel is shown at least once: with Count 0 or 1 the
  // counter becomes 1, the test below fails and the rounds end.
  currentCount += 1;
  if (currentCount < Count)
    invoke("FadeInOut", FadeDuration);
  else if (SelfDestructAfter)
    world().destroy(object(), FadeDuration);
}

void FadeInOut::reflect(engine::Reflector<FadeInOut>& r) {
  r.field("TextIn", &FadeInOut::TextIn)
      .field("TextOut", &FadeInOut::TextOut)
      .field("Canvas_Group", &FadeInOut::Canvas_Group)
      .field("TimeScale", &FadeInOut::TimeScale)
      .operation("FadeIn", &FadeInOut::FadeIn)
      .operation("FadeOut", &FadeInOut::FadeOut);
}

void FadeInOut::start() {
  Canvas_Group = object().getComponent<engine::CanvasGroup>();
  if (!Canvas_Group) engine::Log::warning("FadeInOut on \"{}\" has no canvas group", object().name());
  // The pulse begins downwards, whatever direction flags the scene has saved.
  FadeOut();
}

void FadeInOut::update() {
  engine::CanvasGroup* group = Canvas_Group.get();
  if (!group) return;
  // At a TimeScale of 0.5 the alpha needs 2 s from 0 to 1 and another 2 s back.
  const float step = time().deltaTime * TimeScale;
  if (TextIn) {
    group->alpha += step;
    if (group->alpha >= 1.0f) FadeOut();  // and already on the way out this frame
  }
  // A separate test, not an else, so the turn at the top takes effect at once: with a step of
  // 0.01, alpha 0.995 rises to 1.005, FadeOut flips the flags and the frame ends at 0.995 again.
  if (TextOut) {
    group->alpha -= step;
    if (group->alpha <= 0.0f) FadeIn();
  }
}

void FadeInOut::FadeIn() {
  TextIn = true;
  TextOut = false;
}

void FadeInOut::FadeOut() {
  TextIn = false;
  TextOut = true;
}

}  // namespace interface
