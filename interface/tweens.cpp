/*
 * Starts a slide each time the object is enabled and undoes it when the object is disabled.
 * onEnable records startPos, chooses an offset to start from or a target to go to, and hands the
 * move to the tweener, which calls tweenComplete by name; that may schedule lateDisable. onDisable
 * and lateDisable both put the object back at startPos, so that the next showing records the same
 * place again.
 */
#include "interface/tweens.h"

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"
#include "sound/SoundController.h"

namespace interface {

void tweens::reflect(engine::Reflector<tweens>& r) {
  r.field("buttonTween", &tweens::buttonTween)
      .field("startPos", &tweens::startPos)
      .field("canDisableOnComplete", &tweens::canDisableOnComplete)
      .operation("tweenComplete", &tweens::tweenComplete)
      .operation("lateDisable", &tweens::lateDisable);
}

void tweens::onEnable() {
  engine::Transform& t = transform();
  startPos = t.localPosition();
  std::optional<engine::Vec3> shift;
  std::optional<engine::Vec3> target;
  switch (buttonTween) {
    case Tweenbuttons::inGameEndScroller: target = engine::Vec3(0.0f); break;
    case Tweenbuttons::slideToLeftSide: shift = engine::Vec3(-20, 0, 0); break;
    case Tweenbuttons::slideToRightSide: shift = engine::Vec3(20, 0, 0); break;
    case Tweenbuttons::bringToTop: shift = engine::Vec3(0, 40, 0); break;
    case Tweenbuttons::bringToDown: shift = engine::Vec3(0, -40, 0); break;
  }
  if (shift) {
    // In the object's own axes, as its parent sees them.
    t.setLocalPosition(startPos + t.localRotation() * *shift);
    // A shifted object travels back to its place; the scroller has no shift and leaves its place
    // for the parent's origin.
    target = startPos;
  }
  auto* tweener = engine().system<engine::Tweener>();
  if (target && tweener)
    tweener->moveTo(object(), *target,
                    {.duration = 1.0f,
                     .ease = engine::EaseType::EaseInOutBack,
                     .isLocal = true,
                     .onComplete = {.operation = "tweenComplete"}});
  if (sound::SoundController* player = sound::SoundController::Static.get()) player->PlaySlider();
}

void tweens::onDisable() {
  // The move is stopped before the position is restored, since a tween still running could write
  // its own position over startPos.
  if (auto* tweener = engine().system<engine::Tweener>()) tweener->stop(object(), engine::TweenKind::MoveTo);
  transform().setLocalPosition(startPos);
}

// The delay counts from the end of the 1 s move, so the object hides about 2.5 s after it was
// shown.
void tweens::tweenComplete() {
  if (canDisableOnComplete) invoke("lateDisable", 1.5f);
}

void tweens::lateDisable() {
  transform().setLocalPosition(startPos);
  object().setActive(false);
}

}  // namespace interface
