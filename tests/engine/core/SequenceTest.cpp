/*
 * Runs coroutines owned by a component and checks when they resume. Starting one runs it up to its
 * first wait; after that the engine's frames carry it on as time, frames or conditions allow.
 * Waits use game time, so a zero time scale holds them. Deactivating or destroying the owner ends
 * its sequences.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace {

struct Scripted : engine::Component {
  std::vector<std::string> steps;
  bool ready = false;

  engine::Sequence Countdown() {
    steps.push_back("begin");
    co_await engine::waitSeconds(1.0f);
    steps.push_back("after 1s");
    co_await engine::nextFrame();
    steps.push_back("next frame");
    co_await engine::waitUntil([this] { return ready; });
    steps.push_back("ready");
  }
  engine::Sequence Inner() {
    steps.push_back("inner begin");
    co_await engine::waitSeconds(0.5f);
    steps.push_back("inner end");
  }
  engine::Sequence Outer() {
    co_await Inner();
    steps.push_back("outer end");
  }
  // The name is taken by value because the coroutine outlives the call; a reference to a temporary
  // string would dangle after the first wait.
  engine::Sequence Tag(std::string name, float every) {
    for (int i = 0; i < 3; ++i) {
      co_await engine::waitSeconds(every);
      steps.push_back(name);
    }
  }
};

struct SequenceFixture : ::testing::Test {
  engine::Engine e;
  // Must follow the engine member, since members are initialised in order and this one needs its
  // world.
  Scripted* s = e.world().createObject("s").addComponent<Scripted>();
  void run(float seconds, float dt = 0.05f) {
    // Rounding gives a whole number of frames, 19 for 0.95 s at 0.05 s, where truncating an
    // inexact quotient could lose one.
    for (long i = std::lround(seconds / dt); i > 0; --i) e.frame(dt);
  }
};

TEST_F(SequenceFixture, ResumesAfterSecondsFramesAndConditions) {
  s->startSequence(s->Countdown());
  EXPECT_EQ(s->steps, (std::vector<std::string>{"begin"})) << "runs to its first wait at once";
  run(0.95f);
  EXPECT_EQ(s->steps.size(), 1u);
  // The twentieth frame completes the full second.
  e.frame(0.05f);
  EXPECT_EQ(s->steps.back(), "after 1s");
  e.frame(0.05f);
  EXPECT_EQ(s->steps.back(), "next frame");
  run(1.0f);
  EXPECT_EQ(s->steps.back(), "next frame");
  s->ready = true;
  e.frame(0.05f);
  EXPECT_EQ(s->steps.back(), "ready");
  EXPECT_EQ(e.sequences().running(), 0u);
}

TEST_F(SequenceFixture, StandsStillAtTimeScaleZero) {
  s->startSequence(s->Countdown());
  e.time().timeScale = 0.0f;
  run(5.0f);
  EXPECT_EQ(s->steps.size(), 1u);
  e.time().timeScale = 1.0f;
  run(1.0f);
  EXPECT_EQ(s->steps.back(), "after 1s");
}

TEST_F(SequenceFixture, NestedSequenceRunsBeforeItsCallerGoesOn) {
  s->startSequence(s->Outer());
  EXPECT_EQ(s->steps, (std::vector<std::string>{"inner begin"}));
  // Inner's wait ends within these 12 frames, and Outer must go on without another wait of its
  // own.
  run(0.6f);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"inner begin", "inner end", "outer end"}));
}

TEST_F(SequenceFixture, SeveralSideBySideAndStoppedByDeactivation) {
  s->startSequence(s->Tag("a", 0.1f));
  s->startSequence(s->Tag("b", 0.1f));
  // 0.12 / 0.05 is 2.4 and rounds to 2 frames, so 0.1 s passes and each sequence adds one tag.
  run(0.12f);
  EXPECT_EQ(s->steps, (std::vector<std::string>{"a", "b"}));
  s->object().setActive(false);
  s->object().setActive(true);
  run(1.0f);
  // Left running, the two sequences would have reached six tags.
  EXPECT_EQ(s->steps.size(), 2u) << "deactivating the object ends its sequences";
}

TEST_F(SequenceFixture, EndsWithItsComponent) {
  s->startSequence(s->Tag("a", 0.1f));
  e.world().destroy(s->object());
  run(1.0f);
  EXPECT_EQ(e.sequences().running(), 0u);
}

}  // namespace
