#pragma once
// Slides a panel in from outside a screen edge whenever it is shown, each frame covering a fixed
// share (smoothstep of `smooth`) of the way left; CloseWindow sends it up and off the screen.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/RectTransform.h"

namespace interface {

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class UI_SlideIn : public engine::Component {
 public:
  SlideType slideType = SlideType::FromBottom;
  engine::Ref<engine::RectTransform> rectObject;
  engine::Vec2 anchoredPosition{0.0f};  // where it comes to rest (canvas units)
  engine::Vec2 startingPosition{0.0f};  // where it is now
  float smooth = 0.1f;                  // 0..1: the share of the remaining way per frame
  engine::Vec2 tempPosition{0.0f};      // kept for the scene data; unused

  void awake() override;
  void onEnable() override;
  void update() override;
  void OpenWindow();
  void CloseWindow();

  static void reflect(engine::Reflector<UI_SlideIn>& r);
};

}  // namespace interface
