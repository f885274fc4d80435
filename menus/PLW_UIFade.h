#pragma once
// Fades a group of interface elements in or out at a steady rate, through the canvas group on
// the same object. It keeps its direction until told otherwise and never turns itself off.

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace menus {

class PLW_UIFade : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> Canvas_Group;  // taken from this object when not set
  bool TextIn = false;
  bool TextOut = false;
  float FadeSpeed = 1.5f;  // alpha units per second

  void awake() override;
  void update() override;
  void FadeIn();
  void FadeOut();

  static void reflect(engine::Reflector<PLW_UIFade>& r);
};

}  // namespace menus
