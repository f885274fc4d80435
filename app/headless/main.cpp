// ride-headless: runs any registered scene without a window, for developers and tests.
// `ride-headless --help` prints the options and the scenes (see app/runner/RunnerOptions.h).

#include <iostream>
#include <string>
#include <vector>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "app/setup/ProcessSetup.h"

int main(int argc, char** argv) {
  app::setUpProcess();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return app::runCommandLine(
      args,
      [](engine::Engine& e, engine::Window* window) {
        app::setUpGame(e, {.headless = true, .window = window});
      },
      std::cout, std::cerr);
}
