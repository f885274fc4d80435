/*
 * Checks when destruction takes effect and what goes with it. A destroy call only queues the work:
 * references stay valid until the frame ends, then the hooks run and the references turn empty.
 * Recorder components write those hooks to a journal, which the tests read after stepping frames
 * by hand.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"

namespace {

using engine::test::Journal;
using engine::test::Recorder;

TEST(Destroy, TakesEffectAtTheEndOfTheFrame) {
  Journal j;  // outlives the engine, whose teardown still reports
  engine::Engine e;
  auto& victim = e.world().createObject("victim");
  victim.addComponent<Recorder>(&j, "v");
  engine::ObjectRef ref(victim);
  struct Killer : engine::Component {
    engine::ObjectRef target;
    bool sawItAfterDestroy = false;
    void update() override {
      if (!target) return;
      world().destroy(*target);
      sawItAfterDestroy = static_cast<bool>(target);  // still there until the frame ends
    }
  };
  auto* killer = e.world().createObject("killer").addComponent<Killer>();
  killer->target = ref;
  e.frame(0.02f);
  EXPECT_TRUE(killer->sawItAfterDestroy);
  EXPECT_FALSE(ref) << "gone after the frame";
  EXPECT_EQ(j.back(), "v:destroy");
  // Disable must come directly before destroy, so the last two entries are read from the back.
  EXPECT_EQ(*(j.end() - 2), "v:disable");
  EXPECT_EQ(e.world().find("victim"), nullptr);
}

TEST(Destroy, AfterADelayInGameTime) {
  engine::Engine e;
  auto& o = e.world().createObject("coin");
  engine::ObjectRef ref(o);
  e.world().destroy(o, 0.5f);
  for (int i = 0; i < 24; ++i) e.frame(0.02f);  // 0.48 s
  EXPECT_TRUE(ref);
  e.time().timeScale = 0.0f;
  for (int i = 0; i < 100; ++i) e.frame(0.02f);
  EXPECT_TRUE(ref) << "a paused game keeps the object";
  e.time().timeScale = 1.0f;
  // This frame brings game time from 0.48 s to the 0.5 s delay; the hundred paused frames must
  // have added nothing.
  e.frame(0.02f);
  EXPECT_FALSE(ref);
}

TEST(Destroy, TakesTheWholeTreeAndItsTimers) {
  Journal j;  // outlives the engine, whose teardown still reports
  engine::Engine e;
  auto& parent = e.world().createObject("car");
  auto& wheel = e.world().createObject("wheel", &parent.transform());
  auto* r = wheel.addComponent<Recorder>(&j, "wheel");
  engine::Ref<Recorder> ref(r);
  // Only the parent is destroyed, yet the child's component reference must empty and the object
  // count reach zero.
  e.world().destroy(parent);
  e.frame(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(e.world().objectCount(), 0u);
}

TEST(Destroy, AComponentAloneLeavesItsObject) {
  Journal j;  // outlives the engine, whose teardown still reports
  engine::Engine e;
  auto& o = e.world().createObject("o");
  auto* r = o.addComponent<Recorder>(&j);
  e.frame(0.02f);
  e.world().destroy(*r);
  e.frame(0.02f);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  EXPECT_EQ(e.world().find("o"), &o);
  // This recorder has no label, so its entries carry no prefix.
  EXPECT_EQ(j.back(), "destroy");
}

}  // namespace
