#pragma once
// The start scene's loader: opens the first menu once the start animation has played, with a
// short margin so its last frame is seen.

#include <string>

#include "engine/core/Component.h"

namespace menus {

class TOLVStartLoading : public engine::Component {
 public:
  std::string SceneToLoad = "MainMenu";
  float AnimationTime = 1.0f;  // seconds of the start animation

  void start() override;
  void StartLoading();

  static void reflect(engine::Reflector<TOLVStartLoading>& r);
};

}  // namespace menus
