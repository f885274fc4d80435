/*
 * Checks that events reach just their present subscribers, even when the list changes during a
 * raise, and that the random source keeps its range rules and repeats for equal seeds.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace {

TEST(Events, RaisedOnlyToCurrentSubscribers) {
  engine::Event<int> gameEnded;
  int a = 0, b = 0;
  const auto ta = gameEnded.subscribe([&](int v) { a += v; });
  {
    engine::Subscription<int> sub(gameEnded, [&](int v) { b += v; });
    gameEnded.raise(1);
  }
  gameEnded.raise(10);
  gameEnded.unsubscribe(ta);
  gameEnded.raise(100);
  // The first handler hears 1 and 10 but not 100; the scoped one hears just 1.
  EXPECT_EQ(a, 11);
  EXPECT_EQ(b, 1);
}

TEST(Events, AHandlerRemovedDuringARaiseIsNotCalled) {
  engine::Event<> e;
  int second = 0;
  engine::Event<>::Token t2 = 0;
  // The token is captured by reference, as it is assigned only after this handler is subscribed.
  e.subscribe([&] { e.unsubscribe(t2); });
  t2 = e.subscribe([&] { ++second; });
  e.raise();
  EXPECT_EQ(second, 0);
}

TEST(RandomSource, IntegersExcludeTheUpperBoundFloatsIncludeBothEnds) {
  engine::Random r(42);
  bool sawTop = false, sawBottom = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    const float f = r.range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
    sawTop |= v == 2;
    sawBottom |= v == 0;
  }
  EXPECT_TRUE(sawTop && sawBottom);
  // An empty integer range gives back its bound.
  EXPECT_EQ(r.range(5, 5), 5);
  engine::Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000)) << "seeded runs repeat";
}

}  // namespace
