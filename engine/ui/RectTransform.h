#pragma once
// The rectangle of an interface element, placed inside its parent's rectangle (or the canvas's):
// the anchors mark a point or a stretch of the parent (fractions 0..1 from its bottom-left),
// `sizeDelta` is the size beyond what the anchors span, and `anchoredPosition` puts the pivot
// (a fraction of the element's own size) away from the anchor point. With both anchors equal,
// sizeDelta is simply the size.
//
// The object's Transform adds to that: its local position (x, y) moves the element, its local
// scale (x, y) scales it about its pivot and its rotation about z turns it, so tweens, pulses
// and spinners written for transforms work on interface elements too.
//
// The interface system lays every element out once a frame; `rect` and the screen mapping read
// the last layout.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  RectTransform() = default;
  // A copy takes the placement, not the last layout (it is laid out where it lands).

  Vec2 anchorMin{0.5f, 0.5f};         // 0..1 of the parent's rectangle
  Vec2 anchorMax{0.5f, 0.5f};         // 0..1 of the parent's rectangle
  Vec2 pivot{0.5f, 0.5f};             // 0..1 of this rectangle
  Vec2 anchoredPosition{0.0f, 0.0f};  // canvas units, pivot from the anchor point
  Vec2 sizeDelta{100.0f, 100.0f};     // canvas units

  // Convenience setters for the usual placements.
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Stretches over the whole parent, inset by `inset` units on every side.
  void stretch(float inset = 0.0f);

  // The rectangle in its own units, the pivot at (0, 0): (-pivot × size, size).
  const Rect& rect() const { return rect_; }
  // Own units to screen pixels (origin bottom-left).
  const Affine2& localToScreen() const { return toScreen_; }
  // The screen pixels covered, as an upright box (exact unless turned).
  Rect screenRect() const;
  // The screen point in own units (pivot at 0, 0); false when it cannot be mapped (scale 0, or
  // the element not laid out yet).
  bool screenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const;
  bool containsScreenPoint(Vec2 screenPoint) const;

  // What the last layout found above this element.
  Canvas* canvas() const;
  bool laidOut() const;
  float groupAlpha() const { return groupAlpha_; }  // product of the canvas groups' alphas
  bool groupsInteractable() const { return groupsInteractable_; }
  bool groupsBlockRaycasts() const { return groupsBlock_; }

  // Used by the layout pass: places this element in a parent rectangle given in the parent's units.
  void place(const Rect& parentRect, const Affine2& parentToScreen);

  static void reflect(Reflector<RectTransform>& r);

 private:
  friend class UiSystem;
  Rect rect_;
  Affine2 toScreen_;
  Ref<Canvas> canvas_;
  float groupAlpha_ = 1.0f;
  bool groupsInteractable_ = true;
  bool groupsBlock_ = true;
};

}  // namespace engine
