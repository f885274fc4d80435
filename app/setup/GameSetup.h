#pragma once
// What every run of the game needs on a fresh engine: the settings store, the platform systems
// in frame order and the scene list. The game executable, the headless runner and the tests
// share it.

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

struct SetupOptions {
  bool headless = false;             // no sound device: sources keep time silently
  engine::Window* window = nullptr;  // where the cameras draw; null draws nothing
};

void setUpGame(engine::Engine& engine, const SetupOptions& options);

}  // namespace app
