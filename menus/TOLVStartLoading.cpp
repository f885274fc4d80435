/*
 * Waits on a timer, then loads SceneToLoad directly, without the loading scene.
 */
#include "menus/TOLVStartLoading.h"

#include "engine/core/Engine.h"

namespace menus {

void TOLVStartLoading::reflect(engine::Reflector<TOLVStartLoading>& r) {
  r.field("SceneToLoad", &TOLVStartLoading::SceneToLoad)
      .field("AnimationTime", &TOLVStartLoading::AnimationTime)
      .operation("StartLoading", &TOLVStartLoading::StartLoading);
}

// The default AnimationTime gives 1.0 + 0.2 = 1.2 s. The string must match the operation's name in
// reflect().
void TOLVStartLoading::start() { invoke("StartLoading", AnimationTime + 0.2f); }

void TOLVStartLoading::StartLoading() { engine().scenes().load(SceneToLoad); }

}  // namespace menus
