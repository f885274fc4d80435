// bicycle-ride: the game. Its options are for developers and the install check: --frames N
// plays N frames and ends, so an installed copy can be started and checked headless;
// --developer-menu opens the developer menu instead of the start screen. A player needs neither.

#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/game/GameLoop.h"
#include "app/setup/ProcessSetup.h"

namespace {

constexpr const char* kUsage =
    "Usage: bicycle-ride [--frames N] [--developer-menu]\n"
    "Starts Bicycle Traffic Ride.\n"
    "\n"
    "  --frames N        plays N frames (N > 0), then ends (developers: checks an installed copy)\n"
    "  --developer-menu  opens the developer menu instead of the start screen (developers)\n"
    "  --help            shows this text\n";

// False (with the reason printed) when the command line is not one the game takes.
bool readOptions(int argc, char** argv, app::GameOptions& options, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      help = true;
    } else if (arg == "--developer-menu") {
      options.developerMenu = true;
    } else if (arg == "--frames") {
      const std::string_view value = i + 1 < argc ? argv[++i] : "";
      long long n = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (error != std::errc() || end != value.data() + value.size() || n <= 0) {
        std::fprintf(stderr, "bicycle-ride: --frames needs a whole number above 0, not \"%s\"\n",
                     value.data());
        return false;
      }
      options.frames = n;
    } else {
      std::fprintf(stderr, "bicycle-ride: unknown option \"%s\"\n", argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  app::GameOptions options;
  bool help = false;
  if (!readOptions(argc, argv, options, help)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  app::setUpProcess();
  return app::runGame(options);
}
