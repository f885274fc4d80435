/*
 * Expects a failed GAME_ASSERT to end the process with its file, line, message and condition text,
 * and a scene load from inside another scene's builder to end it too. The fixture skips these
 * tests where checks are compiled out.
 */
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

class AssertDeath : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::kAssertsChecked) GTEST_SKIP() << "checks are compiled out of this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

TEST_F(AssertDeath, AFailedCheckStopsWithItsPlaceAndMessage) {
  const int lanes = 3;
  EXPECT_DEATH(
      GAME_ASSERT(lanes < 2, "the road has at most two lanes here"),
      "AssertTest.cpp:[0-9]+: the road has at most two lanes here \\(the check \"lanes < 2\" failed\\)");
  // The counter would end at 0 or 2 if the macro dropped or repeated its condition.
  int evaluated = 0;
  GAME_ASSERT(++evaluated == 1, "a passing check evaluates its condition once");
  EXPECT_EQ(evaluated, 1);
}

TEST_F(AssertDeath, ASceneBuilderThatLoadsAnotherSceneIsStopped) {
  engine::Engine e;
  e.scenes().add("Inner", [](engine::World& w) { w.createObject("inner"); });
  e.scenes().add("Outer", [&e](engine::World&) { e.scenes().loadNow("Inner"); });
  EXPECT_DEATH(e.scenes().loadNow("Outer"), "while another one is still building");
}

}  // namespace
