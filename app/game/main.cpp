// bicycle-ride: the game. It takes no options of its own.

#include "app/game/GameLoop.h"

int main(int, char**) { return app::runGame(); }
