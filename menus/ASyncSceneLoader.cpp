/*
 * Runs a scene change as a sequence spread over several frames. DemoSceneLoadAsync resets the
 * display and starts loadScene, which waits for the fade, begins the load and keeps its handle in
 * async. From then on loadScene moves the bar through showProgress, while update writes the
 * percentage from the same handle. The interface references are tested before use, so a loader
 * without cover, bar or text still loads.
 */
#include "menus/ASyncSceneLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace menus {

void ASyncSceneLoader::reflect(engine::Reflector<ASyncSceneLoader>& r) {
  r.field("BlackGui", &ASyncSceneLoader::BlackGui)
      .field("LoadingScreen", &ASyncSceneLoader::LoadingScreen)
      .field("LoadingScaleImage", &ASyncSceneLoader::LoadingScaleImage)
      .field("LoadingTextMaskImage", &ASyncSceneLoader::LoadingTextMaskImage)
      .field("LoadingPercentage", &ASyncSceneLoader::LoadingPercentage)
      .operation("DemoSceneLoadAsync", &ASyncSceneLoader::DemoSceneLoadAsync);
}

// The cast cuts the fraction off rather than rounding: 0.567 gives "56".
std::string ASyncSceneLoader::percentText(float progress) {
  return std::to_string(static_cast<int>(progress * 100.0f));
}

void ASyncSceneLoader::update() {
  if (async && LoadingPercentage) LoadingPercentage->text = percentText(async->progress);
}

void ASyncSceneLoader::DemoSceneLoadAsync(std::string scene) {
  if (LoadingPercentage) LoadingPercentage->text = "0";
  if (LoadingScreen) LoadingScreen->object().setActive(true);
  time().timeScale = 1.0f;  // a paused ride or a slowed dialogue must not slow the loading
  if (BlackGui) BlackGui->FadeOut();
  startSequence(loadScene(std::move(scene)));
}

// The name is taken by value because the sequence suspends before using it; a reference to the
// caller's string might not outlive the wait.
engine::Sequence ASyncSceneLoader::loadScene(std::string scene) {
  if (LoadingScreen) {
    // The loading screen catches touches from now on, so that controls beneath it cannot be
    // pressed during the load.
    if (auto* group = LoadingScreen->object().getComponent<engine::CanvasGroup>())
      group->blocksRaycasts = true;
    LoadingScreen->FadeIn();
  }
  co_await engine::waitSeconds(kScreenFadeWait);

  async = engine().scenes().loadAsync(scene);
  if (!async) co_return;  // not in the build: logged, and this scene stays
  async->allowSceneActivation = true;
  // `async` is read afresh each frame: it is the loader's public state.
  while (async && !async->isDone) {
    const float progress = async->progress;
    showProgress(progress);
    // At 0.9 the bar already stands at 0.9 + 0.1 = 1.0, and activation was allowed before the
    // loop, so there is nothing left to do here.
    if (progress >= 0.9f) break;
    co_await engine::nextFrame();
  }
}

void ASyncSceneLoader::showProgress(float progress) {
  const float shown = progress + 0.1f;
  if (LoadingScaleImage)
    if (auto* image = LoadingScaleImage->getComponent<engine::Image>()) image->fillAmount = shown;
  if (LoadingTextMaskImage) {
    engine::Transform& t = LoadingTextMaskImage->transform();
    // Only x follows the progress; y keeps its present value and z is written as 0.
    t.setLocalScale({shown, t.localScale().y, 0.0f});
  }
}

}  // namespace menus
