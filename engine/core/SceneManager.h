#pragma once
// Scenes by name: a registry of builders (the scene data in content/) and the loads that
// replace the current scene, synchronously or asynchronously with progress.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class World;

using SceneBuilder = std::function<void(World&)>;
// A scene built in steps. The plan is made afresh for each build, so its steps can share the
// state of that one build; an asynchronous load runs one step a frame.
using SceneSteps = std::vector<SceneBuilder>;
using SceneStepsPlan = std::function<SceneSteps()>;

struct SceneEntry {
  std::string name;
  SceneStepsPlan plan;
};

// The running state of an asynchronous load. Progress rises to 0.9 as the scene's build steps
// are done, one a frame, and reaches 1 when it is activated (which waits for
// `allowSceneActivation`).
struct AsyncLoad {
  std::string sceneName;
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // Registration order gives the build index.
  void add(std::string name, SceneBuilder builder);
  void addInSteps(std::string name, SceneStepsPlan plan);
  bool has(std::string_view name) const { return indexOf(name) >= 0; }
  int indexOf(std::string_view name) const;
  const std::vector<SceneEntry>& entries() const { return entries_; }

  // Replaces the current scene at the end of this frame. An unknown name logs an error and
  // stays in the current scene (returns false).
  bool load(std::string_view name);
  bool load(int buildIndex);
  // Builds the scene during the next frames, then activates it once allowed.
  std::shared_ptr<AsyncLoad> loadAsync(std::string_view name);
  // Builds and activates a scene immediately (tests and the first scene of a run).
  bool loadNow(std::string_view name);

  const std::string& currentName() const { return currentName_; }
  int currentIndex() const { return currentIndex_; }
  bool loading() const { return pending_ >= 0 || static_cast<bool>(async_); }

  // Called by the engine at the end of each frame.
  void endOfFrame();

 private:
  void replaceWith(int index);
  void buildInto(int index, int handle);
  // Runs one step into the scene `handle`; false (logged) when it failed.
  bool runStep(int index, const SceneBuilder& step, int handle);

  Engine& engine_;
  std::vector<SceneEntry> entries_;
  std::string currentName_;
  int currentIndex_ = -1;
  int pending_ = -1;
  int nextHandle_ = 1;
  std::shared_ptr<AsyncLoad> async_;
  int asyncIndex_ = -1;
  int asyncHandle_ = 0;
  bool asyncBuilt_ = false;
  SceneSteps asyncSteps_;
  std::size_t asyncStepsDone_ = 0;
};

}  // namespace engine
