/*
 * Checks how a text script of timed input is turned into events and fed to an engine::Input.
 * Parsing logs a bad line under the script's name and line number and keeps the rest; apply then
 * delivers events by time. Tests that read messages create their LogCapture before parsing.
 */
#include <gtest/gtest.h>

#include "app/runner/ScriptedInput.h"
#include "engine/core/Log.h"

namespace {

TEST(ScriptedInput, EventsReachTheInputStateAtTheirTime) {
  auto script = app::ScriptedInput::parse(R"(
    # steer right, then tap the screen
    0.0 key_down D
    0.5 key_up D
    1.0 pointer_down 100 200
    1.0 tilt -0.4
    1.5 axis Vertical 0.75
  )");
  engine::Input in;
  script.apply(in, 0.0);
  EXPECT_TRUE(in.getKey(engine::Key::D));
  EXPECT_TRUE(in.getKeyDown(engine::Key::D));
  // The release is due at 0.5, so at 0.49 the key is still held.
  script.apply(in, 0.49);
  EXPECT_TRUE(in.getKey(engine::Key::D));
  // One call catches up on everything due: the release from 0.5 and both events at exactly 1.0.
  script.apply(in, 1.0);
  EXPECT_FALSE(in.getKey(engine::Key::D));
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_FLOAT_EQ(in.mousePosition().y, 200.0f);
  EXPECT_FLOAT_EQ(in.acceleration().x, -0.4f);
  script.apply(in, 2.0);
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.75f);
  EXPECT_TRUE(script.finished());
}

TEST(ScriptedInput, BadLinesAreReportedWithTheirNumberAndSkipped) {
  engine::LogCapture log;
  // Four lines fail in different ways: unknown key, unreadable time, unknown command, missing
  // coordinate. Only the fifth becomes an event.
  auto script = app::ScriptedInput::parse(
      "0.1 key_down Nope\nsoon key_up A\n0.2 jump\n0.3 pointer_down 1\n0.4 key_up A\n", "ride.input");
  EXPECT_EQ(script.events().size(), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ride.input:1:"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ride.input:2:"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ride.input:3:"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ride.input:4:"));
}

TEST(ScriptedInput, NumbersMustBeFiniteAndInRangeAndKeysKnown) {
  // Each bad line is paired with a fragment of its message. 1e300 is finite as a double but too
  // large for a float, and is refused too.
  const struct {
    const char* line;
    const char* logged;
  } cases[] = {
      {"nan key_down A", "a finite number from 0"},
      {"inf key_down A", "a finite number from 0"},
      {"-1 key_down A", "a finite number from 0"},
      {"0.5 key_down Jump", "unknown key name \"Jump\""},
      {"0.5 tilt nan", "finite numbers"},
      {"0.5 pointer_down 1e300 5", "finite numbers"},
      {"0.5 axis Horizontal inf", "finite numbers"},
      {"0.5 touch_down 1.5 10 10", "a finger id, a whole number"},
      {"0.5 wave 1", "unknown command \"wave\""},
  };
  for (const auto& c : cases) {
    // A fresh capture per case keeps an earlier case's message from satisfying this one.
    engine::LogCapture log;
    auto script = app::ScriptedInput::parse(std::string(c.line) + "\n1.0 key_down A\n", "ride.input");
    EXPECT_EQ(script.events().size(), 1u) << c.line << ": the bad line alone is skipped";
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ride.input:1: ")) << c.line;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.logged)) << c.line;
  }
}

TEST(ScriptedInput, LinesOutOfTimeOrderAreReportedAndAppliedInOrder) {
  engine::LogCapture log;
  auto script =
      app::ScriptedInput::parse("1.0 key_down A\n2.0 key_down B\n0.5 key_down C\n3 key_up A\n", "ride.input");
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "ride.input:3: 0.5 s comes before line 2's 2 s"));
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 1);
  ASSERT_EQ(script.events().size(), 4u);
  // The early line is moved, not dropped: the times become 0.5, 1, 2, 3.
  EXPECT_EQ(script.events()[0].key, engine::Key::C);
  EXPECT_EQ(script.events()[3].kind, app::InputEvent::Kind::KeyUp);
}

TEST(ScriptedInput, AScriptOfManyBadLinesIsReportedInAPage) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "soon key_down A\n";
  engine::Log::setEchoToStderr(false);
  engine::LogCapture log;
  auto script = app::ScriptedInput::parse(text, "bad.input");
  engine::Log::setEchoToStderr(true);
  EXPECT_TRUE(script.events().empty());
  // The first 20 errors are logged singly; one warning stands for the other 500 - 20 = 480.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 20);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "bad.input: 480 more lines were reported as above"));
}

}  // namespace
