/*
 * Blacks out the cover whenever it is enabled, then fades it and sends the hide message, by tween
 * or, without one, by a timer.
 */
#include "cockpit/BlackOutFade.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/Graphic.h"

namespace cockpit {

namespace {
// Both ways of ending send this name, which must match the operation BlackOutHandler reflects.
constexpr const char* kHide = "HideBO";
}

void BlackOutFade::reflect(engine::Reflector<BlackOutFade>& r) {
  r.field("fadeSeconds", &BlackOutFade::fadeSeconds).operation("fadeEnded", &BlackOutFade::fadeEnded);
}

void BlackOutFade::onEnable() {
  engine::Ref<engine::Graphic> cover = object().getComponent<engine::Graphic>();
  if (cover) cover->color.a = 1.0f;
  auto* tweens = engine().system<engine::Tweener>();
  if (!tweens || !cover) {
    // Cancelling first restarts the wait, so an earlier showing's timer cannot hide this one too
    // soon.
    cancelInvoke("fadeEnded");
    invoke("fadeEnded", fadeSeconds);
    return;
  }
  // A fade still running from the last change of view gives way to this one.
  tweens->stop(fade_);
  fade_ = tweens->fadeTo(
      object(), 0.0f,
      {.duration = fadeSeconds, .ease = engine::EaseType::Linear, .onComplete = {.operation = kHide}});
}

void BlackOutFade::fadeEnded() { object().sendMessage(kHide); }

}  // namespace cockpit
