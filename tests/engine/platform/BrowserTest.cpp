/*
 * Checks which addresses Browser accepts and where it sends them. Address rules are tried on
 * isWebAddress alone, then through open with a recording function standing behind the Browser
 * system. The fixture tests use the desktop route instead: PATH is pointed at a temporary folder,
 * installDesktop prepares the engine, and a shell script named xdg-open plays the opener. Refusals
 * show up both as a false return and as text in a LogCapture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Browser;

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
  // No Browser system has been added to the engine yet, so open has nowhere to send even a good
  // address.
  EXPECT_FALSE(Browser::open(e, "https://example.com/"));
  EXPECT_TRUE(log.contains("no browser in this run"));

  std::vector<std::string> opened;
  bool platformWorks = true;
  e.addSystem(std::make_unique<Browser>([&](const std::string& a) {
    opened.push_back(a);
    return platformWorks;
  }));
  EXPECT_TRUE(Browser::open(e, "https://example.com/"));
  EXPECT_FALSE(Browser::open(e, "file:///tmp/x"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "only http and https"));
  platformWorks = false;
  EXPECT_FALSE(Browser::open(e, "http://example.org"));
  // The file address is absent because it was refused before the function was called; example.org
  // is present although the function returned false for it.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/", "http://example.org"}));
}

// The desktop's opener, found (or not) on a PATH made for the test; the old PATH comes back after.
class DesktopBrowser : public ::testing::Test {
 protected:
  DesktopBrowser() {
    // Copied into a string before setenv runs, since changing the variable may invalidate the text
    // getenv points to.
    if (const char* path = std::getenv("PATH")) oldPath_ = path;
    setenv("PATH", folder.path().c_str(), 1);
  }
  ~DesktopBrowser() override { setenv("PATH", oldPath_.c_str(), 1); }

  void writeOpener(const std::string& script, std::filesystem::perms perms) {
    const auto opener = folder / "xdg-open";
    // The unnamed stream closes at the end of this statement, so the script is complete before its
    // mode is set and before anything runs it.
    std::ofstream(opener) << script;
    std::filesystem::permissions(opener, perms);
  }
  // What the test's opener was handed; it runs on its own, so it is waited for.
  std::string handedAddress() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      std::ifstream in(folder / "opened");
      std::stringstream text;
      text << in.rdbuf();
      // The script ends its output with a newline, so a file still being written is read again
      // rather than returned half done.
      if (text.str().find('\n') != std::string::npos) return text.str();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

  testing_support::TempFolder folder;
  engine::LogCapture log;
  engine::Engine e;

 private:
  std::string oldPath_;
};

TEST_F(DesktopBrowser, ADesktopWithoutAnOpenerSaysSoAndOpensNothing) {
  using std::filesystem::perms;
  const struct {
    const char* desktop;
    bool hasOpener;
    perms mode;
  } cases[] = {
      {"no xdg-open at all", false, perms::none},
      {"an xdg-open that cannot be run", true, perms::owner_read | perms::owner_write},
  };
  Browser::installDesktop(e);
  for (const auto& c : cases) {
    // The cases must stay in this order: the folder starts empty, and an opener once written
    // remains.
    if (c.hasOpener) writeOpener("#!/bin/sh\nexit 0\n", c.mode);
    log.clear();
    EXPECT_FALSE(Browser::open(e, "https://example.com/")) << c.desktop;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no program that opens web pages")) << c.desktop;
  }
}

TEST_F(DesktopBrowser, TheDesktopsOpenerIsHandedTheAddress) {
  using std::filesystem::perms;
  writeOpener("#!/bin/sh\nprintf '%s\\n' \"$1\" > \"${0%/*}/opened\"\n", perms::owner_all);
  Browser::installDesktop(e);
  EXPECT_TRUE(Browser::open(e, "https://example.com/page"));
  EXPECT_EQ(handedAddress(), "https://example.com/page\n");
  EXPECT_FALSE(log.contains(engine::LogLevel::Error, "could not open"));
}

}  // namespace
