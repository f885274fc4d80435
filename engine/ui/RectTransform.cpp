/*
 * Turns anchors, pivot and size into a rectangle in the element's own units and a mapping from
 * those units to the screen. The work happens in place, which needs the parent's rectangle and
 * mapping, so parents have to be placed before their children. The screen queries read only what
 * the last place stored, and changes to the anchors show up in them after the next one.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
// The z turn of a rotation, degrees (interface elements only turn in the screen's plane).
float zAngle(const Quat& q) {
  // Turns the x axis and measures where it points: a quarter turn gives (0, 1), so 90 degrees.
  const Vec3 x = q * Vec3(1.0f, 0.0f, 0.0f);
  return glm::degrees(std::atan2(x.y, x.x));
}
}  // namespace

Canvas* RectTransform::canvas() const { return canvas_.get(); }
bool RectTransform::laidOut() const { return canvas_.get() != nullptr; }

void RectTransform::stretch(float inset) {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {-2.0f * inset, -2.0f * inset};
}

void RectTransform::place(const Rect& parent, const Affine2& parentToScreen) {
  const Vec2 aMin = glm::clamp(anchorMin, Vec2(0.0f), Vec2(1.0f));
  // Keeps the upper anchor from falling below the lower one, so the span is never negative.
  const Vec2 aMax = glm::max(glm::clamp(anchorMax, Vec2(0.0f), Vec2(1.0f)), aMin);
  // A parent 800 wide with anchors 0 to 1 and a sizeDelta of -20 gives 780; with the pivot at 0.5,
  // rect_ then runs from -390 to 390 around an anchor point in the parent's middle.
  const Vec2 size = glm::max(parent.size() * (aMax - aMin) + sizeDelta, Vec2(0.0f));
  const Vec2 anchorPoint = parent.min() + parent.size() * (aMin + (aMax - aMin) * pivot);
  rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

  const Transform& t = transform();
  const Vec2 at = anchorPoint + anchoredPosition + Vec2(t.localPosition());
  Affine2 local = Affine2::translation(at);
  const Quat& q = t.localRotation();
  // Tests x, y and z but not w, because w = 1 and w = -1 both mean no turn.
  if (std::fabs(q.x) > 1e-6f || std::fabs(q.y) > 1e-6f || std::fabs(q.z) > 1e-6f)
    local = local * Affine2::rotation(zAngle(q));
  const Vec3& s = t.localScale();
  // Multiplied in last, so a point is scaled first, then turned, then moved; scale and turn act
  // about the pivot because it is (0, 0) in rect_.
  if (s.x != 1.0f || s.y != 1.0f) local = local * Affine2::scaling({s.x, s.y});
  toScreen_ = parentToScreen * local;
}

Rect RectTransform::screenRect() const {
  const Vec2 corners[4] = {toScreen_.apply(rect_.min()), toScreen_.apply({rect_.x + rect_.width, rect_.y}),
                           toScreen_.apply(rect_.max()), toScreen_.apply({rect_.x, rect_.y + rect_.height})};
  // Needs all four corners, since a turn can make any of them the outermost: a 100 by 100 square
  // turned 45 degrees gets a box about 141 wide.
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::screenPointToLocalPoint(Vec2 screenPoint, Vec2& local) const {
  if (!laidOut()) return false;
  Affine2 inv;
  if (!toScreen_.inverse(inv)) return false;
  local = inv.apply(screenPoint);
  return true;
}

bool RectTransform::containsScreenPoint(Vec2 screenPoint) const {
  Vec2 local;
  return screenPointToLocalPoint(screenPoint, local) && rect_.contains(local);
}

void RectTransform::reflect(Reflector<RectTransform>& r) {
  r.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
