/*
 * Steps an engine frame by frame and compares the hook calls that Recorder components write to a
 * journal with the expected order. Awake and enable come as soon as a component is added to an
 * active object, while start waits for the next frame. Inactive parents, scene building and
 * components added during an update shift those moments. The last test covers transforms instead:
 * parent-relative placement, lookup by path and re-parenting.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Engine.h"

namespace {

using engine::test::Journal;
using engine::test::Recorder;

constexpr float kFrame = 1.0f / 50.0f;  // one fixed step per frame keeps journals short

TEST(Lifecycle, CreationEnableStartThenFrameOrder) {
  Journal j;  // outlives the engine, whose teardown still reports
  engine::Engine e;
  e.world().createObject("a").addComponent<Recorder>(&j);
  EXPECT_EQ(j, (Journal{"awake", "enable"}));
  e.frame(kFrame);
  e.frame(kFrame);
  // Start appears once, before the first fixed step; the second frame repeats only fixed, update,
  // late and gui.
  EXPECT_EQ(j, (Journal{"awake", "enable", "start", "fixed", "update", "late", "gui", "fixed", "update",
                        "late", "gui"}));
}

TEST(Lifecycle, DisableAndEnableAgainStartsOnlyOnce) {
  Journal j;  // outlives the engine, whose teardown still reports
  engine::Engine e;
  auto* r = e.world().createObject("a").addComponent<Recorder>(&j);
  e.frame(kFrame);
  r->setEnabled(false);
  e.frame(kFrame);
  r->setEnabled(true);
  e.frame(kFrame);
  // Of the three frames the middle one runs disabled, so there are two updates. Enable counts
  // twice, for creation and for switching back on, but start must not repeat.
  EXPECT_EQ(std::count(j.begin(), j.end(), "start"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "update"), 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "disable"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "enable"), 2);
}

TEST(Lifecycle, DisabledBeforeFirstFrameStartsWhenEnabled) {
  Journal j;  // outlives the engine, whose teardown still reports
  engine::Engine e;
  auto* r = e.world().createObject("a").addComponent<Recorder>(&j);
  // Awake and enable have already run by now; start is still owed, and must wait until the
  // component is enabled again.
  r->setEnabled(false);
  e.frame(kFrame);
  EXPECT_EQ(std::count(j.begin(), j.end(), "start"), 0);
  r->setEnabled(true);
  e.frame(kFrame);
  EXPECT_EQ(std::count(j.begin(), j.end(), "start"), 1);
}

TEST(Lifecycle, InactiveParentHoldsBackChildrenUntilShown) {
  Journal j;  // outlives the engine, whose teardown still reports
  engine::Engine e;
  auto& parent = e.world().createObject("parent");
  parent.setActive(false);
  auto& child = e.world().createObject("child", &parent.transform());
  child.addComponent<Recorder>(&j, "child");
  e.frame(kFrame);
  EXPECT_TRUE(j.empty()) << "an object under an inactive parent gets no calls, not even awake";
  // The child's own flag stays true; it is the parent's flag that makes it inactive in the
  // hierarchy.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.setActive(true);
  // Awake and enable come from setActive itself, before another frame runs.
  EXPECT_EQ(j, (Journal{"child:awake", "child:enable"}));
  e.frame(kFrame);
  EXPECT_EQ(j.at(2), "child:start");

  parent.setActive(false);
  EXPECT_EQ(j.back(), "child:disable");
}

TEST(Lifecycle, ShowingAnObjectEnablesItsComponentsInOrder) {
  Journal j;  // outlives the engine, whose teardown still reports
  engine::Engine e;
  auto& o = e.world().createObject("o");
  o.setActive(false);
  o.addComponent<Recorder>(&j, "first");
  o.addComponent<Recorder>(&j, "second");
  o.setActive(true);
  // Each component gets awake and enable as a pair before the next one wakes, so the first cannot
  // count on the second being awake.
  EXPECT_EQ(j, (Journal{"first:awake", "first:enable", "second:awake", "second:enable"}));
}

TEST(Lifecycle, SceneObjectsWakeAfterTheWholeSceneIsBuilt) {
  engine::Engine e;
  int seenInAwake = -1;
  struct Probe : engine::Component {
    int* seen = nullptr;
    int configured = 0;
    // Copies the value at the moment of waking, so a wake inside addComponent would record 0
    // instead of 7.
    void awake() override { *seen = configured; }
  };
  e.scenes().add("Level", [&](engine::World& w) {
    auto* p = w.createObject("probe").addComponent<Probe>();
    p->seen = &seenInAwake;
    p->configured = 7;  // scene data is set after the component is added
  });
  ASSERT_TRUE(e.scenes().loadNow("Level"));
  EXPECT_EQ(seenInAwake, 7);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Journal j;  // outlives the engine, whose teardown still reports
  engine::Engine e;
  struct Spawner : engine::Component {
    Journal* j = nullptr;
    bool done = false;
    void update() override {
      if (done) return;
      done = true;
      world().createObject("late").addComponent<Recorder>(j, "late");
    }
  };
  e.world().createObject("s").addComponent<Spawner>()->j = &j;
  e.frame(kFrame);
  // The new object wakes inside the spawner's update, but must get neither start nor update in
  // that same frame.
  EXPECT_EQ(j, (Journal{"late:awake", "late:enable"}));
  e.frame(kFrame);
  EXPECT_EQ(j.at(2), "late:start");
  // Index 3 holds the fixed step, which runs between start and update.
  EXPECT_EQ(j.at(4), "late:update");
}

TEST(Lifecycle, AFailingHookEndsThatCallOnly) {
  Journal j;
  engine::LogCapture log;
  engine::Engine e;
  // The error is expected, so it is kept off stderr until the frame is over; the capture still
  // receives it.
  engine::Log::setEchoToStderr(false);
  struct Thrower : engine::Component {
    void update() override { throw std::runtime_error("boom"); }
  };
  e.world().createObject("bad").addComponent<Thrower>();
  e.world().createObject("good").addComponent<Recorder>(&j);
  e.frame(kFrame);
  engine::Log::setEchoToStderr(true);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "boom"));
  // The throwing component was created first, so this shows that its exception does not keep other
  // components from updating.
  EXPECT_NE(std::find(j.begin(), j.end(), "update"), j.end());
}

TEST(Transforms, WorldPlacementFollowsParentAndPathLookup) {
  engine::Engine e;
  auto& root = e.world().createObject("root");
  auto& hips = e.world().createObject("Hips", &root.transform());
  auto& spine = e.world().createObject("Spine", &hips.transform());
  root.transform().setPosition({1, 0, 0});
  root.transform().setEulerAngles({0, 90, 0});
  hips.transform().setLocalPosition({0, 0, 2});
  const engine::Vec3 p = hips.transform().position();
  // The root stands at x = 1 and the child's 2 units forward turn into x, giving 1 + 2 = 3.
  EXPECT_NEAR(p.x, 3.0f, 1e-5f);  // local forward (z) is world right (x) after 90 degrees about y
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
  EXPECT_EQ(e.world().find("root/Hips/Spine"), &spine);
  EXPECT_EQ(root.transform().firstChild(), &hips.transform());
  EXPECT_EQ(e.world().find("root/Nope"), nullptr);

  // Re-parenting keeps the world placement.
  spine.transform().setParent(nullptr);
  // The spine sat at the hips' origin, so as a root object it must keep x = 3 rather than fall
  // back to its local 0.
  EXPECT_NEAR(spine.transform().position().x, 3.0f, 1e-5f);
  EXPECT_EQ(hips.transform().childCount(), 0u);
}

}  // namespace
