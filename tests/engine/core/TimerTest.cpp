/*
 * Schedules delayed and repeating calls by operation name, advances an engine frame by frame and
 * counts how often the calls land. The fixture owns the engine and one component whose operations
 * only bump counters, so a test reads its result straight from them. Game time moves only through
 * the frames a test runs, which makes the number and length of steps part of each case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

struct Counter : engine::Component {
  int ticks = 0;
  int spawns = 0;
  void Tick() { ++ticks; }
  void Spawn() { ++spawns; }
  static void reflect(engine::Reflector<Counter>& r) {
    r.operation("Tick", &Counter::Tick).operation("Spawn", &Counter::Spawn);
  }
};

struct TimerFixture : ::testing::Test {
  engine::Engine e;
  Counter* c = e.world().createObject("timers").addComponent<Counter>();
  void run(float seconds, float dt = 0.01f) {
    // Rounds to the nearest whole number of frames, so 0.49 s at 0.01 s gives 49; truncating the
    // float quotient could lose a frame.
    for (long i = std::lround(seconds / dt); i > 0; --i) e.frame(dt);
  }
};

TEST_F(TimerFixture, OnceAfterADelay) {
  c->invoke("Tick", 0.5f);
  EXPECT_TRUE(c->isInvoking("Tick"));
  run(0.49f);
  EXPECT_EQ(c->ticks, 0);
  // Ends at 0.51 s instead of exactly 0.5 s, so float error in the summed steps cannot decide the
  // result.
  run(0.02f);
  EXPECT_EQ(c->ticks, 1);
  EXPECT_FALSE(c->isInvoking("Tick"));
  run(1.0f);
  EXPECT_EQ(c->ticks, 1);
}

TEST_F(TimerFixture, RepeatingFirstAfterDelayThenEveryPeriod) {
  c->invokeRepeating("Tick", 1.0f, 0.25f);
  run(0.99f);
  EXPECT_EQ(c->ticks, 0);
  run(1.0f);  // to 1.99 s: at 1.0, 1.25, 1.5 and 1.75
  EXPECT_EQ(c->ticks, 4);
}

TEST_F(TimerFixture, CancellingANameRemovesEveryPendingCallOfItOnly) {
  c->invoke("Tick", 0.1f);
  c->invoke("Tick", 0.2f);
  c->invokeRepeating("Tick", 0.3f, 0.1f);
  c->invoke("Spawn", 0.2f);
  c->cancelInvoke("Tick");
  EXPECT_FALSE(c->isInvoking("Tick"));
  EXPECT_TRUE(c->isInvoking("Spawn"));
  run(1.0f);
  EXPECT_EQ(c->ticks, 0);
  EXPECT_EQ(c->spawns, 1);
}

TEST_F(TimerFixture, CancelAll) {
  c->invokeRepeating("Tick", 0.0f, 0.1f);
  c->invoke("Spawn", 0.2f);
  c->cancelInvoke();
  EXPECT_FALSE(c->isInvoking());
  run(1.0f);
  EXPECT_EQ(c->ticks + c->spawns, 0);
}

TEST_F(TimerFixture, TimeScaleZeroStopsAndPointZeroOneCrawls) {
  c->invoke("Tick", 1.0f);
  e.time().timeScale = 0.0f;
  run(10.0f, 0.1f);
  EXPECT_EQ(c->ticks, 0);
  e.time().timeScale = 0.01f;
  // Each frame adds 0.1 * 0.01 = 0.001 s, so these are 500 frames; the 510 below bring the total
  // to 1.01 s.
  run(50.0f, 0.1f);  // half a second of game time
  EXPECT_EQ(c->ticks, 0);
  run(51.0f, 0.1f);  // past one second of game time
  EXPECT_EQ(c->ticks, 1);
}

TEST_F(TimerFixture, AFixedCaptureStepIsEveryFrameWhateverItReallyTook) {
  c->invokeRepeating("Tick", 0.25f, 0.25f);
  e.time().captureDeltaTime = 0.125f;
  // Four steps of 0.125 s make 0.5 s although the real times sum to 0.551 s; the call lands at
  // 0.25 and at 0.5.
  for (float real : {0.001f, 0.3f, 0.05f, 0.2f}) e.frame(real);
  EXPECT_FLOAT_EQ(e.time().time, 0.5f);
  EXPECT_FLOAT_EQ(e.time().unscaledTime, 0.5f);
  EXPECT_EQ(c->ticks, 2);
  e.time().timeScale = 0.0f;  // a pause still stops game time
  e.frame(0.1f);
  EXPECT_FLOAT_EQ(e.time().time, 0.5f);
  e.time().timeScale = 1.0f;
  e.time().captureDeltaTime = 0.0f;
  e.frame(0.01f);
  EXPECT_FLOAT_EQ(e.time().time, 0.51f);
}

TEST_F(TimerFixture, UnknownOperationIsLoggedAndIgnored) {
  engine::LogCapture log;
  c->invoke("NoSuchThing", 0.1f);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "NoSuchThing"));
  EXPECT_FALSE(c->isInvoking());
}

TEST_F(TimerFixture, CallsDieWithTheirComponent) {
  c->invokeRepeating("Tick", 0.0f, 0.05f);
  run(0.2f);
  // The component goes with its object, so c is not read again and the last check asks the
  // engine's timer count instead.
  e.world().destroy(c->object());
  e.frame(0.01f);
  run(1.0f);  // would crash or count on if the timers outlived the component
  EXPECT_EQ(e.timers().size(), 0u);
}

}  // namespace
