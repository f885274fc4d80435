#include "tools/DeveloperMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tools {

void DeveloperMenu::reflect(engine::Reflector<DeveloperMenu>& r) {
  r.field("devKeysOn", &DeveloperMenu::devKeysOn)
      .operation("OpenScene", &DeveloperMenu::OpenScene)
      .operation("SetDevKeys", &DeveloperMenu::SetDevKeys);
}

void DeveloperMenu::OpenScene(std::string sceneName) {
  if (!engine().scenes().load(sceneName)) return;  // the scene manager logged why
  engine::Log::info("Developer menu opens \"{}\"", sceneName);
  if (!devKeysOn || !captureCamera) return;
  // Stays through the load to put the capture camera into the new scene, then goes.
  opening_ = std::move(sceneName);
  world().keepAcrossLoads(object());
}

void DeveloperMenu::update() {
  if (opening_.empty() || engine().scenes().loading() || engine().scenes().currentName() != opening_) return;
  captureCamera(world());
  engine::Log::info("Capture camera dropped into \"{}\"", opening_);
  opening_.clear();
  world().destroy(object());
}

}  // namespace tools
