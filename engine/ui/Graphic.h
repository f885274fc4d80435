#pragma once
// Something an interface element draws: the base of images and texts. It paints itself into the
// frame's mesh in its RectTransform's units and says whether a pointer at a point of its
// rectangle hits it. Graphics draw in hierarchy order (children over parents) and the pointer
// finds the topmost one; `raycastTarget` off lets the pointer through.

#include <memory>

#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class RectTransform;
class UiMesh;
class Font;

struct PaintContext {
  Affine2 toScreen;                   // own units to screen pixels
  Rect rect;                          // own rectangle, own units
  float alpha = 1.0f;                 // canvas groups' alpha, 0..1
  std::shared_ptr<Font> defaultFont;  // the current language's font, for texts that name none
};

// Colour tweens and animation colour curves reach an image or a text through ColorTarget.
class Graphic : public Component, public ColorTarget {
 public:
  Graphic() = default;

  Color getColor() const override { return color; }
  void setColor(const Color& c) override { color = c; }

  Color color = Color::white();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;

  // A control's state colour (normal, highlighted, pressed, disabled) multiplies `color`.
  void setTint(Color tint) { tint_ = tint; }
  Color tint() const { return tint_; }
  // `color` × tint with the groups' alpha applied.
  Color drawColor(float groupAlpha) const;

  virtual void paint(UiMesh& mesh, const PaintContext& context) = 0;

  // The fields every graphic declares; images and texts start their reflect with `r.base<Graphic>()`.
  static void reflect(Reflector<Graphic>& r);
  // Whether a pointer at `local` (own units, inside `rect`) counts as a hit.
  virtual bool hitAt(Vec2 /*local*/, const Rect& /*rect*/) const { return true; }

 private:
  Color tint_ = Color::white();
  mutable Ref<RectTransform> rect_;
};

}  // namespace engine
