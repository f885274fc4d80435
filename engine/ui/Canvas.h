#pragma once
// The root of an interface: every object below it with a RectTransform is laid out on the
// screen, drawn over the 3D frame and reached by the pointer. Canvases with a higher sorting
// order draw on top and are hit first.
//
// Scaling: the canvas measures in reference units. With ScaleWithScreenSize one reference unit
// becomes `scaleFactorFor(screen)` pixels, blending (in log space) between matching the screen's
// width (matchWidthOrHeight 0) and its height (1), so a menu made for 1280 × 720 fills a phone.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class UiSystem;

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  Canvas() = default;
  ~Canvas() override;

  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{800.0f, 600.0f};  // reference units
  float matchWidthOrHeight = 0.0f;           // 0 = match width .. 1 = match height
  float scaleFactor = 1.0f;                  // pixels per unit with ConstantPixelSize
  int sortingOrder = 0;                      // higher draws on top

  // Pixels per reference unit on a screen of this size (pixels); never 0.
  float scaleFactorFor(Vec2 screenSize) const;
  // The canvas's own rectangle in its units, centred on the screen's centre.
  Rect rectFor(Vec2 screenSize) const;
  // Canvas units to screen pixels.
  Affine2 toScreenFor(Vec2 screenSize) const;

  void onEnable() override;
  void onDisable() override;

  static void reflect(Reflector<Canvas>& r);

 private:
  UiSystem* system_ = nullptr;
};

}  // namespace engine
