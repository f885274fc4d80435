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
  script.apply(in, 0.49);
  EXPECT_TRUE(in.getKey(engine::Key::D));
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
  auto script = app::ScriptedInput::parse("0.1 key_down Nope\nsoon key_up A\n0.2 jump\n0.3 pointer_down 1\n0.4 key_up A\n",
                                             "ride.input");
  EXPECT_EQ(script.events().size(), 1u);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ride.input:1:"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ride.input:2:"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ride.input:3:"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ride.input:4:"));
}

}  // namespace
