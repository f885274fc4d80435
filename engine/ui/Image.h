#pragma once
// A coloured rectangle, or a picture (a Texture, as materials use) tinted by the colour. A sliced image
// keeps its picture's corners at their own size and stretches only the edges and the middle, so one
// small rounded picture makes panels and buttons of any size with the same corners. A filled image shows
// only part of itself, `fillAmount` of it, sweeping from its `fillOrigin` side across (horizontal, vertical)
// or round its centre (radial): gauges, timers and loading bars. With a picture and an alpha
// threshold above 0, the pointer passes through where the picture is more transparent than
// the threshold (round buttons on square pictures).

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// fillOrigin values: horizontal 0 left / 1 right; vertical 0 bottom / 1 top;
// radial 0 bottom / 1 right / 2 top / 3 left.
class Image : public Graphic {
 public:
  std::shared_ptr<Texture> sprite;  // the picture (rows bottom-up), tinted by `color`; none: plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1.0f;  // 0..1
  int fillOrigin = 0;
  bool fillClockwise = true;                  // radial fills
  float alphaHitTestMinimumThreshold = 0.0f;  // 0..1; 0 = the whole rectangle takes the pointer
  // Sliced images: the picture's fixed margins in its pixels (left, bottom, right, top), drawn at
  // `borderScale` canvas units per picture pixel and shrunk together where the rectangle is too small.
  Vec4 border{0.0f};
  float borderScale = 1.0f;  // canvas units per picture pixel, > 0

  void paint(UiMesh& mesh, const PaintContext& context) override;
  bool hitAt(Vec2 local, const Rect& rect) const override;

  static void reflect(Reflector<Image>& r);
};

}  // namespace engine
