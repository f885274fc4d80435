#pragma once
// The loading scene's loader with a progress screen: at start it hands the stored target
// scene to its asynchronous loader.

#include "engine/core/Component.h"
#include "menus/ASyncSceneLoader.h"

namespace menus {

class LoadCustomSceneOnStart : public engine::Component {
 public:
  engine::Ref<ASyncSceneLoader> Loader;

  void start() override;

  static void reflect(engine::Reflector<LoadCustomSceneOnStart>& r);
};

}  // namespace menus
