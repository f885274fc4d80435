#pragma once
// A value between `minValue` and `maxValue` set by pressing or dragging along the slider (while
// interactable) or from code; `onValueChanged` fires with each new value. The fill rectangle
// stretches from the start to the value and the handle sits at it (both placed by anchors in
// their parent, which is also the track the pointer is measured against).

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
 public:
  Slider() = default;

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UiAction<float> onValueChanged;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); fires only when the value changes.
  void setValue(float v, bool notify = true);
  float normalizedValue() const;
  void setNormalizedValue(float n, bool notify = true);

  void onPointerDown(PointerEvent& event) override;
  void onDrag(PointerEvent& event) override;
  void refresh(UiSystem& system) override;

  static void reflect(Reflector<Slider>& r);

 private:
  void followPointer(Vec2 screenPoint);
  float clampValue(float v) const;
  float value_ = 0.0f;
};

}  // namespace engine
