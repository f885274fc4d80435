#pragma once
// Tips on a loading screen: one tip shows at once, and every `DelayPerText` seconds the text
// fades out, changes to another tip from the bag and fades back in.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "menus/PLW_UIFade.h"
#include "menus/TipBag.h"

namespace menus {

class RandomHelp : public engine::Component {
 public:
  static constexpr float kFadeOutTime = 1.0f;  // seconds between fading out and the new tip

  std::vector<std::string> texts;
  std::vector<bool> Checked;
  bool FreeBit = false;
  float DelayPerText = 4.0f;          // seconds
  engine::Ref<engine::Text> Display;  // taken from this object at start
  engine::Ref<PLW_UIFade> Fade;       // taken from this object at start
  int HelpIndex = -1;
  bool DontAnimateIfSingleObject = false;

  void start() override;
  void ChangeHelp();

  static void reflect(engine::Reflector<RandomHelp>& r);

 private:
  engine::Sequence change();
  void showNext();
};

}  // namespace menus
