/*
 * Multiplies a graphic's colours and finds the RectTransform beside it on the same object.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::reflect(Reflector<Graphic>& r) {
  r.field("color", &Graphic::color)
      .field("raycastTarget", &Graphic::raycastTarget)
      .field("tint", &Graphic::tint_);
}

RectTransform* Graphic::rectTransform() const {
  // The cached one serves only while it still resolves and sits on this object; otherwise it is
  // looked up again.
  if (RectTransform* r = rect_.get(); r && &r->object() == &object()) return r;
  rect_ = object().getComponent<RectTransform>();
  return rect_.get();
}

Color Graphic::drawColor(float groupAlpha) const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace engine
