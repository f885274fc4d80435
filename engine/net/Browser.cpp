/*
 * Opens web addresses through an opener function held by the engine's Browser system. open checks
 * the address first, then looks up the system and passes the address on; with no system or no
 * opener it logs and returns false. installDesktop supplies an opener that calls SDL_OpenURL.
 */
#include "engine/net/Browser.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // tolower is undefined for negative values, which a plain char can hold.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

bool Browser::isWebAddress(std::string_view address) {
  std::size_t rest = 0;
  if (startsWithNoCase(address, "https://")) rest = 8;
  else if (startsWithNoCase(address, "http://")) rest = 7;
  else return false;
  if (rest >= address.size() || address[rest] == '/') return false;  // no host
  return std::none_of(address.begin(), address.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    // Refuses spaces, control characters and DEL anywhere in the address; bytes above 0x7f pass.
    return u <= 0x20 || u == 0x7f;
  });
}

Browser& Browser::installDesktop(Engine& engine) {
  // A second call keeps the system already there, along with its opener.
  if (auto* existing = engine.system<Browser>()) return *existing;
  return engine.addSystem(std::make_unique<Browser>([](const std::string& address) {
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
  return browser->opener_(std::string(address));
}

}  // namespace engine
