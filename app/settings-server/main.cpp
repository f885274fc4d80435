// settings-server FOLDER [--port N] [--host H] [--fault NAME]
// Serves FOLDER's documents to the game on this machine (see the README for pointing the game
// at it). Stops on Enter or end of input.

#include <cstdio>
#include <iostream>
#include <string>

#include "app/settings-server/SettingsServer.h"

int main(int argc, char** argv) {
  std::string folder;
  std::string host = "127.0.0.1";
  int port = 8080;
  settings_server::Fault fault = settings_server::Fault::None;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      try {
        port = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        std::fprintf(stderr, "settings-server: --port needs a number\n");
        return 2;
      }
    } else if (arg == "--host" && hasValue) {
      host = argv[++i];
    } else if (arg == "--fault" && hasValue) {
      const auto named = settings_server::faultFromName(argv[++i]);
      if (!named) {
        std::fprintf(stderr, "settings-server: unknown fault \"%s\"\n", argv[i]);
        return 2;
      }
      fault = *named;
    } else if (folder.empty() && arg.rfind("--", 0) != 0) {
      folder = arg;
    } else {
      std::fprintf(stderr, "usage: settings-server FOLDER [--port N] [--host H] [--fault NAME]\n");
      return 2;
    }
  }
  if (folder.empty()) {
    std::fprintf(stderr, "usage: settings-server FOLDER [--port N] [--host H] [--fault NAME]\n");
    return 2;
  }
  settings_server::SettingsServer server(folder, fault);
  if (server.start(host, port) == 0) return 1;
  std::printf("Serving %s at %s (Enter stops)\n", folder.c_str(), server.address().c_str());
  std::fflush(stdout);
  std::string line;
  std::getline(std::cin, line);
  server.stop();
  return 0;
}
