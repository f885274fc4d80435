#pragma once
// A test of the immediate-mode interface: a "Click Here" text area, 200 × 30, at the top
// centre of the screen, 50 pixels down, in the text-area style.

#include <string>

#include "engine/core/Component.h"

namespace tools {

class DemoScript : public engine::Component {
 public:
  std::string text = "Click Here";  // what the text area holds (the player may type into it)

  void onGUI() override;

  static void reflect(engine::Reflector<DemoScript>& r);
};

}  // namespace tools
