#pragma once
// The garage's backdrop colour: one call paints the backdrop images in a colour and the
// see-through ones in the same colour at alpha 175/255, and remembers it as the chosen colour.

#include <vector>

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace menus {

class ColorManager : public engine::Component {
 public:
  static constexpr float kSeeThroughAlpha = 175.0f / 255.0f;
  static inline engine::Color selectedColor = engine::Color::black();
  static inline const engine::ClassWideState classWide{
      "ColorManager", {engine::ClassWideState::field("selectedColor", selectedColor)}};

  std::vector<engine::Ref<engine::Image>> BGs;
  std::vector<engine::Ref<engine::Image>> BGsTrans;  // painted see-through
  // Presets offered by the scene.
  engine::Color cOne, cTwo, cThree, cFour, cFive, cSix;

  void colorCangeNow(engine::Color newColor);

  static void reflect(engine::Reflector<ColorManager>& r);
};

}  // namespace menus
