#pragma once
// Opens web addresses for the player: the maker's page, a store page, the share link. Only http
// and https addresses are opened. An address can come from a downloaded settings document, and
// any other scheme (a local file, a program's own handler) would let that document start
// something on the player's device. A run with no browser (headless runs, tests) logs the
// address instead of opening it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

class Browser final : public System {
 public:
  // Hands a checked address to the platform; false when the platform could not open it.
  using Opener = std::function<bool(const std::string& address)>;

  explicit Browser(Opener opener) : opener_(std::move(opener)) {}

  // The desktop's browser, through SDL. Call while setting up a windowed game. A desktop with
  // no program that opens web pages gets an error line and nothing is reported as opened.
  static Browser& installDesktop(Engine& engine);

  // Opens `address` if it is a web address; logs why not otherwise. True when it was opened.
  static bool open(Engine& engine, std::string_view address);

  // "http://" or "https://" (any case) followed by a host, with no spaces or control characters.
  static bool isWebAddress(std::string_view address);

 private:
  Opener opener_;
};

}  // namespace engine
