/*
 * Reads the stored target scene at start and opens it through the asynchronous loader, or directly
 * when no loader is assigned.
 */
#include "menus/LoadCustomSceneOnStart.h"

#include "engine/core/Engine.h"
#include "menus/TOLVApplication.h"

namespace menus {

void LoadCustomSceneOnStart::reflect(engine::Reflector<LoadCustomSceneOnStart>& r) {
  r.field("Loader", &LoadCustomSceneOnStart::Loader);
}

void LoadCustomSceneOnStart::start() {
  const std::string target = TOLVApplication::storedTargetScene(engine());
  if (Loader) {
    Loader->DemoSceneLoadAsync(target);
    // Without this return the direct load below would request the scene a second time.
    return;
  }
  engine::Log::error("LoadCustomSceneOnStart on \"{}\" has no loader; opening \"{}\" directly",
                     object().name(), target);
  engine().scenes().load(target);
}

}  // namespace menus
