/*
 * Shows or hides one object at start, depending on whether the current scene already has a key in
 * the settings store.
 */
#include "menus/FirstTimeSceneLoad.h"

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"

namespace menus {

void FirstTimeSceneLoad::reflect(engine::Reflector<FirstTimeSceneLoad>& r) {
  r.field("OnLoad", &FirstTimeSceneLoad::OnLoad);
}

void FirstTimeSceneLoad::start() {
  engine::SettingsStore& store = engine::SettingsService::of(engine());
  const std::string key = core::StoreKeys::sceneVisited(engine().scenes().currentName());
  // Read before the key is written below; the other order would make a first visit look like a
  // later one.
  const bool visited = store.hasKey(key);
  if (OnLoad) OnLoad->setActive(!visited);
  if (!visited) store.setInt(key, 1);
}

}  // namespace menus
