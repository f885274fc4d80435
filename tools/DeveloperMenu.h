#pragma once
// The developer menu's workings: it opens any registered scene by name and, while the
// developer keys are on, drops the free-flying capture camera (its screenshot, recording and
// pause keys) into the scene it opened. The menu's buttons and switches are scene data; the
// capture camera is too, given here as its builder.
//
// Developers only: the game opens the menu on its developer switch or in a developer build,
// never on its own.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace tools {

class DeveloperMenu : public engine::Component {
 public:
  static constexpr const char* kSceneName = "DeveloperMenu";

  bool devKeysOn = true;  // drop the capture camera into the scenes opened from here
  // Builds the capture camera in the scene just opened (scene data; not copied with templates).
  std::function<void(engine::World&)> captureCamera;

  void update() override;

  // Opens `sceneName` at the end of this frame; an unknown name logs an error and stays here.
  void OpenScene(std::string sceneName);
  void SetDevKeys(bool on) { devKeysOn = on; }

  static void reflect(engine::Reflector<DeveloperMenu>& r);

 private:
  std::string opening_;  // the scene being opened, for the capture camera
};

}  // namespace tools
