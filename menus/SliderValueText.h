#pragma once
// A slider's value as a text, with a prefix and a postfix ("-12 dB"), written when the text is
// shown (a value text beside a volume slider).

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace menus {

class SliderValueText : public engine::Component {
 public:
  std::string Prefix;
  std::string Postfix;
  engine::Ref<engine::Text> T;  // the text on this object
  engine::Ref<engine::Slider> SliderValue;

  void awake() override;
  void onEnable() override;

  static void reflect(engine::Reflector<SliderValueText>& r);
};

}  // namespace menus
