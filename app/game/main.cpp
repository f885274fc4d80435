// bicycle-ride: the game. It takes no options of its own.

#include "app/game/GameLoop.h"
#include "app/setup/ProcessSetup.h"

int main(int, char**) {
  app::setUpProcess();
  return app::runGame();
}
