/*
 * Moves a panel from off screen to its resting place along the one axis that slideType selects.
 * awake records the rest position, OpenWindow (run by onEnable) puts the panel beyond the edge,
 * and update draws it towards anchoredPosition. startingPosition serves as both the start and the
 * running position, so awake has to fill it before OpenWindow derives the offset from it.
 */
#include "interface/UI_SlideIn.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace interface {

void UI_SlideIn::reflect(engine::Reflector<UI_SlideIn>& r) {
  r.field("slideType", &UI_SlideIn::slideType)
      .field("rectObject", &UI_SlideIn::rectObject)
      .field("anchoredPosition", &UI_SlideIn::anchoredPosition)
      .field("startingPosition", &UI_SlideIn::startingPosition)
      .field("smooth", &UI_SlideIn::smooth)
      .field("tempPosition", &UI_SlideIn::tempPosition)
      .operation("OpenWindow", &UI_SlideIn::OpenWindow)
      .operation("CloseWindow", &UI_SlideIn::CloseWindow);
}

void UI_SlideIn::awake() {
  rectObject = object().getComponent<engine::RectTransform>();
  if (!rectObject) {
    engine::Log::warning("UI_SlideIn on \"{}\" has no rectangle to slide", object().name());
    return;
  }
  startingPosition = anchoredPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::onEnable() { OpenWindow(); }

void UI_SlideIn::OpenWindow() {
  const auto w = static_cast<float>(input().screenWidth());
  const auto h = static_cast<float>(input().screenHeight());
  // On a screen 1080 high, a panel resting at y 100 starts at -1080 - 100 = -1180 from the bottom,
  // or at 1080 + 100 = 1180 from the top. The other axis is left alone.
  switch (slideType) {
    case SlideType::FromBottom: startingPosition.y = -h - startingPosition.y; break;
    case SlideType::FromTop: startingPosition.y = h + startingPosition.y; break;
    case SlideType::FromLeft: startingPosition.x = -w - startingPosition.x; break;
    case SlideType::FromRight: startingPosition.x = w + startingPosition.x; break;
  }
  if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::update() {
  if (!rectObject) return;
  const bool sideways = slideType == SlideType::FromLeft || slideType == SlideType::FromRight;
  float& now = sideways ? startingPosition.x : startingPosition.y;
  // With smooth at 0.1 the share is 3 * 0.01 - 2 * 0.001 = 0.028 of the remaining way. It is taken
  // per frame without deltaTime, so the pace follows the frame rate and slows near the goal.
  now = engine::mathf::smoothStep(now, sideways ? anchoredPosition.x : anchoredPosition.y, smooth);
  rectObject->anchoredPosition = startingPosition;
}

// Only the target changes here, to 1350 on a screen 1080 high; for a panel that slides vertically,
// update then does the travelling.
void UI_SlideIn::CloseWindow() { anchoredPosition.y = 1.25f * static_cast<float>(input().screenHeight()); }

}  // namespace interface
