#pragma once
// The back key of a menu scene: opens the scene to go back to, directly.

#include <string>

#include "engine/core/Component.h"

namespace menus {

class BackHandler : public engine::Component {
 public:
  std::string BackSceneName = "MainMenu";

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<BackHandler>& r);
};

// Opens `scene` for the back key, with the log lines both back handlers write.
void goBack(engine::Engine& engine, const std::string& scene);

}  // namespace menus
