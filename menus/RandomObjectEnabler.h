#pragma once
// Pictures on a loading screen: one of `Objects` shows at a time, and every `DelayPerObject`
// seconds the group fades out, the next object from the bag replaces it and the group fades in.

#include <vector>

#include "engine/core/Component.h"
#include "menus/PLW_UIFade.h"

namespace menus {

class RandomObjectEnabler : public engine::Component {
 public:
  static constexpr float kFadeOutTime = 1.5f;  // seconds between fading out and the next object

  std::vector<engine::ObjectRef> Objects;
  float DelayPerObject = 4.0f;   // seconds
  engine::Ref<PLW_UIFade> Fade;  // taken from this object at start
  std::vector<bool> Checked;
  bool FreeBit = false;
  int LastObjectIndex = -1;
  bool DontAnimateIfSingleObject = false;

  void start() override;
  void ChangeObject();

  static void reflect(engine::Reflector<RandomObjectEnabler>& r);

 private:
  engine::Sequence change();
  void showNext();
};

}  // namespace menus
