#pragma once
// The engine context: clock, random source, input, the world of scene objects, timers,
// waiting sequences, scenes and the platform systems (physics, rendering, audio, ...).
// One engine per game run, or per test. `frame` is the whole frame, in its fixed order.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Time.h"
#include "engine/core/TimerQueue.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

// A platform layer that takes part in the frame. Each hook is called at its place in the frame
// order; a system overrides the ones it needs.
class System {
 public:
  virtual ~System() = default;
  virtual void physicsStep(float /*fixedDeltaTime*/) {}  // after each fixed update: step + callbacks
  // After the frame's fixed steps; `alpha` (0..1) is how far the frame has run into the next
  // step, for drawing poses between the last two steps.
  virtual void afterFixedSteps(float /*alpha*/) {}
  virtual void tweenStep() {}
  virtual void animationStep() {}
  virtual void visibilityStep() {}
  virtual void render() {}
  virtual void beginGui() {}
  virtual void endGui() {}
  virtual void sceneUnloaded() {}  // after the objects of a replaced scene are gone
};

// Application-wide settings the game may change and the platform layer applies.
struct AppSettings {
  int targetFrameRate = -1;  // frames per second; -1 = the platform's default
  int vSyncCount = 1;        // 0 = off
  int qualityLevel = 2;      // index into the quality names
  int sleepTimeout = -2;     // seconds; -1 never sleep, -2 the system setting
  int screenWidth = 1280;    // pixels
  int screenHeight = 720;
};

struct EngineConfig {
  unsigned long long seed = 0x5eed;
  std::string dataDir;  // settings store and persistent files; empty = the platform's folder
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  World& world() { return *world_; }
  SceneManager& scenes() { return scenes_; }
  TimerQueue& timers() { return timers_; }
  SequenceRunner& sequences() { return sequences_; }
  AppSettings& app() { return app_; }
  const EngineConfig& config() const { return config_; }

  // Game seconds on the timers' clock (double, so hours of play keep their precision).
  double clock() const { return clock_; }

  template <typename T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <typename T>
  T* system() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // One frame of `realSeconds` (capped at a third of a second).
  void frame(float realSeconds);

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class SceneManager;
  void notifySceneUnloaded();
  template <typename F>
  void forEachSystem(F&& f);

  EngineConfig config_;
  Time time_;
  Random random_;
  Input input_;
  AppSettings app_;
  double clock_ = 0.0;
  float fixedAccumulator_ = 0.0f;
  bool quitRequested_ = false;
  // Declared before the world: components cancel their timers and sequences as they go.
  TimerQueue timers_;
  SequenceRunner sequences_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unique_ptr<World> world_;
  SceneManager scenes_;
};

}  // namespace engine
