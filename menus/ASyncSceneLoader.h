#pragma once
// Opens a scene while a loading screen shows the progress: the black cover fades out, the
// loading screen fades in, and after a second the scene is built in the background. A bar
// (a fill image, or an element stretched sideways) runs a tenth ahead of the progress, so it
// is full when the build is, and a text shows the whole percent.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "menus/PLW_UIFade.h"

namespace menus {

class ASyncSceneLoader : public engine::Component {
 public:
  static constexpr float kScreenFadeWait = 1.0f;  // seconds before the build starts

  engine::Ref<PLW_UIFade> BlackGui;
  engine::Ref<PLW_UIFade> LoadingScreen;
  engine::ObjectRef LoadingScaleImage;     // carries a fillable Image
  engine::ObjectRef LoadingTextMaskImage;  // its horizontal scale shows the progress
  engine::Ref<engine::Text> LoadingPercentage;
  std::shared_ptr<engine::AsyncLoad> async;  // the running load, or none

  void update() override;
  void DemoSceneLoadAsync(std::string scene);

  // "0".."100": the whole percent of a load's progress (0..1).
  static std::string percentText(float progress);

  static void reflect(engine::Reflector<ASyncSceneLoader>& r);

 private:
  engine::Sequence loadScene(std::string scene);
  void showProgress(float progress);
};

}  // namespace menus
