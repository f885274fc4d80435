#pragma once
// Slides its object into place whenever it is shown: from 20 units aside or 40 above or below
// back to where it stands, or (the end-of-ride scroller) to its parent's centre, over 1 s with
// an in-out-back ease, with the interface's slide sound. Hidden, it returns to its place; it can
// hide itself 1.5 s after arriving.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace interface {

enum class Tweenbuttons {
  inGameEndScroller = 0,
  slideToLeftSide = 1,
  slideToRightSide = 2,
  bringToTop = 3,
  bringToDown = 4
};

class tweens : public engine::Component {
 public:
  Tweenbuttons buttonTween = Tweenbuttons::inGameEndScroller;
  engine::Vec3 startPos{0.0f};  // local position when shown
  bool canDisableOnComplete = false;

  void onEnable() override;
  void onDisable() override;
  void tweenComplete();
  void lateDisable();

  static void reflect(engine::Reflector<tweens>& r);
};

}  // namespace interface
