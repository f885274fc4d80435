/*
 * Moves a canvas group's alpha a little each frame, in the direction that FadeIn or FadeOut last
 * set through the two flags.
 */
#include "menus/PLW_UIFade.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace menus {

void PLW_UIFade::reflect(engine::Reflector<PLW_UIFade>& r) {
  r.field("Canvas_Group", &PLW_UIFade::Canvas_Group)
      .field("TextIn", &PLW_UIFade::TextIn)
      .field("TextOut", &PLW_UIFade::TextOut)
      .field("FadeSpeed", &PLW_UIFade::FadeSpeed)
      .operation("FadeIn", &PLW_UIFade::FadeIn)
      .operation("FadeOut", &PLW_UIFade::FadeOut);
}

void PLW_UIFade::awake() {
  if (!Canvas_Group) Canvas_Group = object().getComponent<engine::CanvasGroup>();
  if (!Canvas_Group)
    engine::Log::warning("PLW_UIFade on \"{}\" has no canvas group to fade", object().name());
}

void PLW_UIFade::update() {
  engine::CanvasGroup* group = Canvas_Group.get();
  if (!group) return;
  // Scaled by frame time: at speed 1.5 a frame of 0.02 s moves alpha by 0.03, and a full fade
  // takes about 0.67 s.
  const float step = time().deltaTime * FadeSpeed;
  // TextIn wins if a scene sets both flags. The clamp holds alpha at its end value while updates
  // go on.
  if (TextIn)
    group->alpha = std::clamp(group->alpha + step, 0.0f, 1.0f);
  else if (TextOut)
    group->alpha = std::clamp(group->alpha - step, 0.0f, 1.0f);
}

void PLW_UIFade::FadeIn() {
  TextIn = true;
  TextOut = false;
}

void PLW_UIFade::FadeOut() {
  TextIn = false;
  TextOut = true;
}

}  // namespace menus
