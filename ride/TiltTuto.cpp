/*
 * Counts its showings in the settings store and destroys its object once the count is used up;
 * onEnable() shrinks the text to nothing, start() grows it back, and onDisable() passes control to
 * the ride's controller.
 */
#include "ride/TiltTuto.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsService.h"
#include "engine/tween/Tweener.h"
#include "ride/GamePlayController.h"

namespace ride {

void TiltTuto::reflect(engine::Reflector<TiltTuto>& r) {
  r.field("description", &TiltTuto::description)
      .field("originalScale", &TiltTuto::originalScale)
      .field("controller", &TiltTuto::controller);
}

void TiltTuto::onEnable() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  const int shown = store.getInt(core::StoreKeys::TiltPlayTimes);
  // Stored counts of 0 and 1 show the tutorial; 2 and above remove it.
  if (shown < kRidesShown) {
    transform().setLocalScale(engine::Vec3(1.0f));
    store.addInt(core::StoreKeys::TiltPlayTimes, 1);
  } else {
    world().destroy(object());
  }
  // The scale is saved before it is zeroed, because start() tweens back to the saved value.
  if (description) {
    originalScale = description->transform().localScale();
    description->transform().setLocalScale(engine::Vec3(0.0f));
  }
}

void TiltTuto::start() {
  world().destroy(object(), 3.0f);
  if (!description) return;
  if (auto* tweener = engine().system<engine::Tweener>())
    tweener->scaleTo(*description, originalScale,
                     {.duration = 0.5f, .delay = 1.0f, .ease = engine::EaseType::EaseOutQuad});
}

void TiltTuto::onDisable() {
  if (controller) controller->OnGameStart();
}

}  // namespace ride
