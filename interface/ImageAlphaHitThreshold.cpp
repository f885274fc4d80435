/*
 * Sets the alpha threshold for hits on the object's own image once, at start; theButton is looked
 * up afresh there, and without an image the component only logs a warning.
 */
#include "interface/ImageAlphaHitThreshold.h"

#include "engine/core/Object.h"

namespace interface {

void ImageAlphaHitThreshold::reflect(engine::Reflector<ImageAlphaHitThreshold>& r) {
  r.field("theButton", &ImageAlphaHitThreshold::theButton)
      .field("MinimumThreshold", &ImageAlphaHitThreshold::MinimumThreshold);
}

void ImageAlphaHitThreshold::start() {
  theButton = object().getComponent<engine::Image>();
  if (theButton)
    theButton->alphaHitTestMinimumThreshold = 0.5f;
  else
    engine::Log::warning("ImageAlphaHitThreshold on \"{}\" has no image", object().name());
}

}  // namespace interface
