#pragma once
// The whole game in-process and headless, on a settings store in a temporary folder, stepped
// at a fixed 1/60 s: scene-flow tests drive it and read which scenes it passed through.

#include <functional>
#include <string>
#include <vector>

#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/store/SettingsService.h"
#include "tests/support/TempFolder.h"

namespace menus::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class GameRun {
 public:
  explicit GameRun(const std::string& dataDir) : engine_({.seed = 11, .dataDir = dataDir}) {
    app::setUpGame(engine_, {.headless = true});
  }

  engine::Engine& engine() { return engine_; }
  engine::SettingsStore& store() { return engine::SettingsService::of(engine_); }
  const std::string& scene() { return engine_.scenes().currentName(); }
  // Every scene entered since the run began, in order.
  const std::vector<std::string>& visited() const { return visited_; }

  void open(const std::string& name) {
    engine_.scenes().loadNow(name);
    note();
  }
  void step() {
    engine_.frame(kFrame);
    note();
  }
  void stepSeconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) step();
  }
  // Steps until `done` holds or `seconds` have passed; true when it held.
  bool stepUntil(const std::function<bool()>& done, float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // A key held for one frame, then let go for one.
  void tap(engine::Key key) {
    engine_.input().press(key);
    step();
    engine_.input().release(key);
    step();
  }
  engine::Object* find(const std::string& name) { return engine_.world().find(name); }

 private:
  void note() {
    const std::string& now = engine_.scenes().currentName();
    if (visited_.empty() || visited_.back() != now) visited_.push_back(now);
  }

  engine::Engine engine_;
  std::vector<std::string> visited_;
};

}  // namespace menus::test
