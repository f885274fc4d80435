#pragma once
// Opens a named scene through its asynchronous loader as soon as this scene starts.

#include <string>

#include "engine/core/Component.h"
#include "menus/ASyncSceneLoader.h"

namespace menus {

class LoadCustomSceneOnStartWithSceneName : public engine::Component {
 public:
  std::string SceneName = "MainMenu";
  engine::Ref<ASyncSceneLoader> Loader;

  void start() override;

  static void reflect(engine::Reflector<LoadCustomSceneOnStartWithSceneName>& r);
};

}  // namespace menus
