/*
 * Paints two lists of images from one colour, skipping empty references, and stores that colour in
 * the static selectedColor, which all instances share.
 */
#include "menus/ColorManager.h"

namespace menus {

void ColorManager::reflect(engine::Reflector<ColorManager>& r) {
  r.field("BGs", &ColorManager::BGs)
      .field("BGsTrans", &ColorManager::BGsTrans)
      .field("cOne", &ColorManager::cOne)
      .field("cTwo", &ColorManager::cTwo)
      .field("cThree", &ColorManager::cThree)
      .field("cFour", &ColorManager::cFour)
      .field("cFive", &ColorManager::cFive)
      .field("cSix", &ColorManager::cSix);
}

void ColorManager::colorCangeNow(engine::Color newColor) {
  engine::Log::info("colorCangeNow");
  for (const auto& image : BGs)
    if (image) image->color = newColor;
  // The alpha is changed on a copy, so selectedColor below keeps the alpha that the caller passed.
  engine::Color seeThrough = newColor;
  seeThrough.a = kSeeThroughAlpha;
  for (const auto& image : BGsTrans)
    if (image) image->color = seeThrough;
  selectedColor = newColor;
}

}  // namespace menus
