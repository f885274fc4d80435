#pragma once
// What every run of the game needs on a fresh engine: the scene list and the platform systems.
// The game executable, the headless runner and the tests share it.

namespace engine {
class Engine;
}

namespace app {

struct SetupOptions {
  bool headless = false;  // no window: offscreen drawing, loopback audio
};

void setUpGame(engine::Engine& engine, const SetupOptions& options);

}  // namespace app
