/*
 * Holds a value in a range and converts it both ways between the pointer's place on a track and
 * the anchors of the fill and handle. A press or drag goes through followPointer to a fraction
 * from 0 to 1, then through setNormalizedValue to setValue, which stores it and fires the event.
 * Nothing moves on screen at that point; refresh places the fill and handle from the stored value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Null for no rectangle, no parent, or a parent without a RectTransform; followPointer then tries
// its next choice of track.
RectTransform* parentRect(RectTransform* r) {
  if (!r) return nullptr;
  Transform* p = r->transform().parent();
  return p ? p->object().getComponent<RectTransform>() : nullptr;
}
bool reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
bool vertical(SliderDirection d) {
  return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
}
}  // namespace

float Slider::clampValue(float v) const {
  // Ordered here because std::clamp needs its low bound first, while minValue may be the larger
  // one to make the slider run downwards.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN and both infinities become the low end.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::setValue(float v, bool notify) {
  v = clampValue(v);
  // Compared after clamping, so dragging on beyond an end does not fire again and again.
  if (v == value_) return;
  value_ = v;
  if (notify) onValueChanged.invoke(v);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n, bool notify) {
  if (!std::isfinite(n)) return;
  setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f), notify);
}

void Slider::followPointer(Vec2 screenPoint) {
  RectTransform* track = parentRect(handleRect.get());
  if (!track) track = parentRect(fillRect.get());
  if (!track) track = object().getComponent<RectTransform>();
  Vec2 local;
  if (!track || !track->screenPointToLocalPoint(screenPoint, local)) return;
  const Rect& r = track->rect();
  const float len = vertical(direction) ? r.height : r.width;
  if (len <= 0.0f) return;
  // Subtracting r.x moves the origin from the pivot to the track's left edge. On a track 200 wide
  // with its pivot at 0.5, r.x is -100, so local.x = 50 gives 150 / 200 = 0.75, or 0.25 when
  // reversed.
  float n = vertical(direction) ? (local.y - r.y) / len : (local.x - r.x) / len;
  if (reversed(direction)) n = 1.0f - n;
  setNormalizedValue(n);
}

void Slider::onPointerDown(PointerEvent& event) {
  // The base call sets the pressed flag that onDrag checks, so a press refused while not
  // interactable starts no drag.
  Selectable::onPointerDown(event);
  if (isInteractable()) followPointer(event.position);
}

void Slider::onDrag(PointerEvent& event) {
  if (isPressed() && isInteractable()) followPointer(event.position);
}

void Slider::refresh(UiSystem& system) {
  Selectable::refresh(system);
  // Brings the value back in when the range was changed directly; this fires no event.
  value_ = clampValue(value_);
  const float n = normalizedValue();
  // At n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, where the handle sits at 0.7.
  const float from = reversed(direction) ? 1.0f - n : 0.0f;
  const float to = reversed(direction) ? 1.0f : n;
  if (RectTransform* fill = fillRect.get()) {
    if (vertical(direction))
      fill->setAnchors({0.0f, from}, {1.0f, to});
    else
      fill->setAnchors({from, 0.0f}, {to, 1.0f});
  }
  if (RectTransform* handle = handleRect.get()) {
    const float at = reversed(direction) ? 1.0f - n : n;
    if (vertical(direction))
      handle->setAnchors({0.0f, at}, {1.0f, at});
    else
      handle->setAnchors({at, 0.0f}, {at, 1.0f});
  }
}

void Slider::reflect(Reflector<Slider>& r) {
  r.base<Selectable>();
  r.field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("direction", &Slider::direction)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("value", &Slider::value_)
      .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace engine
