/*
 * Checks the gate between an address and the platform's browser. The address check stands alone;
 * open applies it, passes what it accepts to the callback registered with the engine and returns
 * the callback's answer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/Browser.h"

namespace {

using engine::Browser;

// The scheme matches in either letter case, a host must follow it, and a space or line break after
// it refuses the address.
TEST(Browser, OnlyWebAddressesWithAHostAreOpened) {
  const struct {
    const char* address;
    bool web;
  } cases[] = {
      {"https://www.facebook.com/", true},
      {"HTTP://example.com/page?x=1", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"file:///home/player/.bashrc", false},
      {"javascript:alert(1)", false},
      {"market://details?id=game", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--flag", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Browser::isWebAddress(c.address), c.web) << c.address;
}

TEST(Browser, HandsCheckedAddressesToThePlatformAndLogsTheRest) {
  engine::LogCapture log;
  engine::Engine e;
  EXPECT_FALSE(Browser::open(e, "https://example.com/"));
  EXPECT_TRUE(log.contains("no browser in this run"));

  std::vector<std::string> opened;
  bool platformWorks = true;
  // Captures by reference, so flipping platformWorks later changes the answer of the browser
  // already registered.
  e.addSystem(std::make_unique<Browser>([&](const std::string& a) {
    opened.push_back(a);
    return platformWorks;
  }));
  EXPECT_TRUE(Browser::open(e, "https://example.com/"));
  EXPECT_FALSE(Browser::open(e, "file:///tmp/x"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "only http and https"));
  platformWorks = false;
  EXPECT_FALSE(Browser::open(e, "http://example.org"));
  // The file address never reached the callback, while the last one did although the platform then
  // reported failure.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/", "http://example.org"}));
}

}  // namespace
