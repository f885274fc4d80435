/*
 * Opens web pages in the player's own browser, and refuses anything but plain http and https
 * addresses. open() checks the address first and then hands it to the opener of the Browser
 * system, if the engine has one. installDesktop() supplies an opener that goes through SDL, after
 * looking for a program that can do the job.
 */
#include "engine/platform/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

#if defined(__unix__) && !defined(__ANDROID__)
#include <unistd.h>
#endif

namespace engine {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter: std::tolower is undefined for negative values, which a plain char
           // can hold for non-ASCII bytes.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

#if defined(__unix__) && !defined(__ANDROID__)
// SDL hands the address to xdg-open from a process it does not wait for, so a desktop without
// xdg-open would look as if the page had opened: the program is looked for first.
bool desktopHasOpener() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest = path;
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view folder = rest.substr(0, colon);
    // An empty PATH entry, as in "/usr/bin::/bin", stands for the current folder.
    const std::filesystem::path program = std::filesystem::path(folder.empty() ? "." : folder) / "xdg-open";
    // With an error code, an unreadable or missing folder counts as no match instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(program, ec) && access(program.c_str(), X_OK) == 0) return true;
    // No colon left means that was the last entry.
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}
#else
bool desktopHasOpener() { return true; }
#endif

}  // namespace

bool Browser::isWebAddress(std::string_view address) {
  std::size_t rest = 0;
  if (startsWithNoCase(address, "https://"))
    rest = 8;
  else if (startsWithNoCase(address, "http://"))
    rest = 7;
  else
    return false;
  if (rest >= address.size() || address[rest] == '/') return false;  // no host
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Rejects the space, the control characters below it and DEL; bytes from 0x80 up pass.
    return u <= 0x20 || u == 0x7f;
  });
}

Browser& Browser::installDesktop(Engine& engine) {
  // A second call keeps the installed browser and its opener.
  if (auto* existing = engine.system<Browser>()) return *existing;
  return engine.addSystem(std::make_unique<Browser>([](const std::string& address) {
    if (!desktopHasOpener()) {
      Log::error(
          "The browser could not open \"{}\": this desktop has no program that opens web pages "
          "(xdg-open is not on the PATH)",
          address);
      return false;
    }
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::error("The browser could not open \"{}\": {}", address, SDL_GetError());
    return false;
  }));
}

bool Browser::open(Engine& engine, std::string_view address) {
  if (!isWebAddress(address)) {
    Log::error("Refused to open \"{}\": only http and https addresses are opened", address);
    return false;
  }
  auto* browser = engine.system<Browser>();
  if (!browser || !browser->opener_) {
    Log::info("Opening {} (no browser in this run)", address);
    return false;
  }
  // The copy gives the opener a terminated string, which a view does not promise.
  return browser->opener_(std::string(address));
}

}  // namespace engine
