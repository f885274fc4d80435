// bicycle-ride: the game. Its one option, --developer-menu, opens the developer menu instead of
// the start screen; a player never sees it.

#include <cstring>

#include "app/game/GameLoop.h"
#include "app/setup/ProcessSetup.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  app::setUpProcess();
  app::GameOptions options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--developer-menu") == 0) {
      options.developerMenu = true;
    } else {
      engine::Log::warning("Unknown option \"{}\" ignored (the game knows only --developer-menu)", argv[i]);
    }
  }
  return app::runGame(options);
}
