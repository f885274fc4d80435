#pragma once
// Fades of a panel's canvas group.
//
// FadeInOutAdvanced shows a panel `Count` times: StartDelay after start it fades in (through the
// PLW_UIFade on the same object, reached by its FadeIn/FadeOut operations), stays VisibleDuration,
// fades out, and FadeDuration later starts again; after the last time it can remove itself.
// FadeInOut pulses the alpha between 0 and 1 for ever at TimeScale alpha per second.

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace interface {

class FadeInOutAdvanced : public engine::Component {
 public:
  float StartDelay = 1.0f;       // seconds
  float VisibleDuration = 2.0f;  // seconds
  float FadeDuration = 1.0f;     // seconds
  int Count = 0;
  int currentCount = 0;
  bool SelfDestructAfter = false;
  engine::Ref<engine::CanvasGroup> Canvas_Group;  // taken from this object at start
  engine::ObjectRef Fade;                         // the object with the fade: this one

  void start() override;
  void FadeInOut();
  void FadeOutIn();

  static void reflect(engine::Reflector<FadeInOutAdvanced>& r);
};

class FadeInOut : public engine::Component {
 public:
  bool TextIn = false;
  bool TextOut = false;
  engine::Ref<engine::CanvasGroup> Canvas_Group;  // taken from this object at start
  float TimeScale = 0.5f;                         // alpha per second

  void start() override;
  void update() override;
  void FadeIn();
  void FadeOut();

  static void reflect(engine::Reflector<FadeInOut>& r);
};

}  // namespace interface
