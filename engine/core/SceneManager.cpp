/*
 * Keeps an ordered list of named scene plans and swaps the current scene for one of them. load
 * only notes an index for endOfFrame, while loadNow swaps at once; both end in replaceWith, which
 * unloads, builds and wakes in one call. loadAsync prepares steps that endOfFrame runs one per
 * call, and a later call activates the result. Each build gets a fresh handle from nextHandle_, by
 * which the World is told which scene to build, keep or wake.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void SceneManager::add(std::string name, SceneBuilder builder) {
  addInSteps(std::move(name), [builder = std::move(builder)] { return SceneSteps{builder}; });
}

void SceneManager::addInSteps(std::string name, SceneStepsPlan plan) {
  if (has(name)) {
    Log::error("Scene \"{}\" is registered twice; the first one stays", name);
    return;
  }
  entries_.push_back({std::move(name), std::move(plan)});
}

int SceneManager::indexOf(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::load(std::string_view name) {
  const int index = indexOf(name);
  if (index < 0) {
    Log::error("Scene \"{}\" couldn't be loaded because it is not in the build; staying in \"{}\"", name,
               currentName_);
    return false;
  }
  // Only noted here: endOfFrame does the swap, and a later load in the same frame overwrites this
  // one.
  pending_ = index;
  return true;
}

bool SceneManager::load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(entries_.size())) {
    Log::error("Scene with build index {} couldn't be loaded: there are {} scenes", buildIndex,
               entries_.size());
    return false;
  }
  pending_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(std::string_view name) {
  const int index = indexOf(name);
  if (index < 0) {
    Log::error("Scene \"{}\" couldn't be loaded because it is not in the build; staying in \"{}\"", name,
               currentName_);
    return nullptr;
  }
  if (async_) {
    Log::warning("Scene \"{}\" is already loading; \"{}\" waits for it", async_->sceneName, name);
    return async_;
  }
  async_ = std::make_shared<AsyncLoad>();
  async_->sceneName = std::string(name);
  asyncIndex_ = index;
  asyncBuilt_ = false;
  const SceneStepsPlan& plan = entries_[static_cast<std::size_t>(index)].plan;
  asyncSteps_ = plan ? plan() : SceneSteps{};
  asyncStepsDone_ = 0;
  asyncHandle_ = nextHandle_++;
  return async_;
}

bool SceneManager::loadNow(std::string_view name) {
  const int index = indexOf(name);
  if (index < 0) {
    Log::error("Scene \"{}\" couldn't be loaded because it is not in the build; staying in \"{}\"", name,
               currentName_);
    return false;
  }
  replaceWith(index);
  return true;
}

bool SceneManager::runStep(int index, const SceneBuilder& step, int handle) {
  World& world = engine_.world();
  world.beginBuilding(handle);
  bool ok = true;
  try {
    if (step) step(world);
  } catch (const std::exception& e) {
    Log::error("Building scene \"{}\" failed: {}", entries_[static_cast<std::size_t>(index)].name, e.what());
    ok = false;
  }
  // Reached after a caught exception too, so a failed step still closes what beginBuilding opened.
  world.finishBuilding();
  return ok;
}

void SceneManager::buildInto(int index, int handle) {
  GAME_ASSERT(index >= 0 && index < static_cast<int>(entries_.size()),
              "a scene index found by name is in range");
  const SceneStepsPlan& plan = entries_[static_cast<std::size_t>(index)].plan;
  if (!plan) return;
  // A failed step stops the build: the later steps take what the earlier ones made.
  for (const SceneBuilder& step : plan())
    if (!runStep(index, step, handle)) return;
}

void SceneManager::replaceWith(int index) {
  GAME_ASSERT(index >= 0 && index < static_cast<int>(entries_.size()),
              "a scene index found by name is in range");
  World& world = engine_.world();
  // Handles count up from 1, so -1 names none of them as the scene to spare.
  world.unloadAllBut(-1);
  engine_.notifySceneUnloaded();
  // Set before the build, so steps that ask for currentName or currentIndex get the new scene.
  currentIndex_ = index;
  currentName_ = entries_[static_cast<std::size_t>(index)].name;
  const int handle = nextHandle_++;
  buildInto(index, handle);
  world.wakeScene(handle);
}

void SceneManager::endOfFrame() {
  if (pending_ >= 0) {
    const int index = pending_;
    // Cleared before the swap, so a load requested while the new scene builds or wakes is kept for
    // the next call.
    pending_ = -1;
    replaceWith(index);
    return;
  }
  if (!async_) return;
  World& world = engine_.world();
  if (!asyncBuilt_) {
    // The new scene is built asleep beside the current one, a step a frame, so a loading
    // screen shows real progress; it wakes on activation.
    bool ok = true;
    if (asyncStepsDone_ < asyncSteps_.size())
      ok = runStep(asyncIndex_, asyncSteps_[asyncStepsDone_++], asyncHandle_);
    // A failed step ends the build as well; the load then goes on to activation with what was
    // made.
    if (!ok || asyncStepsDone_ >= asyncSteps_.size()) {
      asyncBuilt_ = true;
      asyncSteps_.clear();
      async_->progress = 0.9f;
    } else {
      // With 3 steps, progress goes 0.3, 0.6 and then 0.9 from the branch above.
      async_->progress = 0.9f * static_cast<float>(asyncStepsDone_) / static_cast<float>(asyncSteps_.size());
    }
    return;
  }
  // The return above puts activation at least one call after the last step.
  if (!async_->allowSceneActivation) return;
  world.unloadAllBut(asyncHandle_);
  engine_.notifySceneUnloaded();
  currentIndex_ = asyncIndex_;
  currentName_ = entries_[static_cast<std::size_t>(asyncIndex_)].name;
  world.wakeScene(asyncHandle_);
  async_->progress = 1.0f;
  async_->isDone = true;
  // The caller's shared pointer still shows isDone after this reset, which lets loadAsync accept
  // another scene.
  async_.reset();
  asyncIndex_ = -1;
}

}  // namespace engine
