#pragma once
// Keeps exactly one loading animation on a loading screen: of its children tagged
// "AnimatedIcon" only the chosen one shows, and while more than one is left the screen is not
// finished (an error says so each frame). FinalizeLoadingAnimation removes the others.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace menus {

class LoadingAnimationSelector : public engine::Component {
 public:
  static constexpr std::string_view kIconTag = "AnimatedIcon";

  std::vector<std::string> names;  // the tagged children, in child order
  int LoadedAnimationIndex = 0;

  void update() override;
  void FinalizeLoadingAnimation();

  static void reflect(engine::Reflector<LoadingAnimationSelector>& r);

 private:
  std::vector<engine::Object*> icons() const;
};

}  // namespace menus
