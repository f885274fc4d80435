#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Graphic::Graphic(const Graphic& other)
    : Component(other), color(other.color), raycastTarget(other.raycastTarget), tint_(other.tint_) {}

RectTransform* Graphic::rectTransform() const {
  if (RectTransform* r = rect_.get(); r && &r->object() == &object()) return r;
  rect_ = object().getComponent<RectTransform>();
  return rect_.get();
}

Color Graphic::drawColor(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace engine
