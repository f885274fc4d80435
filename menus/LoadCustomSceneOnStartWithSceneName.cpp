/*
 * Hands a fixed scene name to the asynchronous loader at start, with a direct load as the
 * fallback.
 */
#include "menus/LoadCustomSceneOnStartWithSceneName.h"

#include "engine/core/Engine.h"

namespace menus {

void LoadCustomSceneOnStartWithSceneName::reflect(engine::Reflector<LoadCustomSceneOnStartWithSceneName>& r) {
  r.field("SceneName", &LoadCustomSceneOnStartWithSceneName::SceneName)
      .field("Loader", &LoadCustomSceneOnStartWithSceneName::Loader);
}

void LoadCustomSceneOnStartWithSceneName::start() {
  if (Loader) {
    Loader->DemoSceneLoadAsync(SceneName);
    return;
  }
  // A missing loader is reported but does not stop the change of scene; only the asynchronous path
  // is lost.
  engine::Log::error("LoadCustomSceneOnStartWithSceneName on \"{}\" has no loader; opening \"{}\" directly",
                     object().name(), SceneName);
  engine().scenes().load(SceneName);
}

}  // namespace menus
