#pragma once
// The ride's exit dialogue: while it is open the ride crawls at a hundredth of its speed; "no"
// closes it at full speed again, "yes" goes back to the main menu through the loading scene.

#include <string>

#include "engine/core/Component.h"

namespace ride {

class ExitButtonGameplayHandler : public engine::Component {
 public:
  static constexpr float kCrawl = 0.01f;  // time scale while the dialogue is open

  std::string GameplayExitSceneName;  // taken from the packed gameplay settings at start

  void start() override;
  void ExitGameplayNoPressed();
  void ExitGameplayYesPressed();

  static void reflect(engine::Reflector<ExitButtonGameplayHandler>& r);
};

}  // namespace ride
