// ride-headless: runs any registered scene without a window, for developers and tests.
// See app/runner/RunnerOptions.h for the options.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "app/setup/ProcessSetup.h"

int main(int argc, char** argv) {
  app::setUpProcess();
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto options = app::RunnerOptions::parse(args);
  if (!options) {
    std::fputs(app::RunnerOptions::usage(), stderr);
    return 2;
  }
  app::HeadlessRun run(
      *options,
      [](engine::Engine& e, engine::Window* window) { app::setUpGame(e, {.headless = true, .window = window}); },
      std::cout);
  return run.runAll();
}
