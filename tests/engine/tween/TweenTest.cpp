/*
 * Runs a headless engine frame by frame and compares positions, rotations, colours and callback
 * counts with values worked out by hand. The fixture gives each test a fresh engine, tweener,
 * object and listener; a test starts tweens, advances time through frames(), then reads the
 * result. Calls come back either by operation name on a component or through lambdas that write to
 * the test's locals. Time moves only when a frame runs, so a 1 s tween at 0.1 s per frame ends on
 * the tenth frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweener.h"

namespace {

using engine::Color;
using engine::EaseType;
using engine::LoopType;
using engine::TweenOptions;
using engine::Vec3;

// Receives the calls a tween makes by operation name.
struct Listener : engine::Component {
  int completions = 0;
  std::vector<float> updates;
  void tweenComplete() { ++completions; }
  void ShowValue(float v) { updates.push_back(v); }
  static void reflect(engine::Reflector<Listener>& r) {
    // Tests name these operations as strings, so renaming one here means changing every string
    // that uses it.
    r.operation("tweenComplete", &Listener::tweenComplete).operation("ShowValue", &Listener::ShowValue);
  }
};

// Stands in for a text or image: a component with a colour.
struct Tinted : engine::Component, engine::ColorTarget {
  Color color = Color::white().withAlpha(0.0f);
  Color getColor() const override { return color; }
  void setColor(const Color& c) override { color = c; }
};

struct TweenFixture : ::testing::Test {
  // The order of these members matters: each initialiser below uses a member declared above it. A
  // test that destroys obj must not read obj or listener afterwards.
  engine::Engine e;
  engine::Tweener& tw = engine::Tweener::install(e);
  engine::Object& obj = e.world().createObject("tweened");
  Listener* listener = obj.addComponent<Listener>();

  // Headless frames of 0.1 s each.
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) e.frame(dt);
  }
  Vec3 local() const { return obj.transform().localPosition(); }
};

// The tolerance applies to each axis on its own. Positions in mid-tween are compared this way; a
// finished move is mostly checked with EXPECT_EQ, because it has to land on its goal exactly.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Watches where the tweened object is in the frame's update and late update.
struct Watcher : engine::Component {
  // Starting at -1 tells "never called" apart from a real position of 0.
  float seenInUpdate = -1, seenInLateUpdate = -1;
  void update() override { seenInUpdate = transform().localPosition().x; }
  void lateUpdate() override { seenInLateUpdate = transform().localPosition().x; }
  void StartSlide() {
    // At 10 units in 1 s, linear, one 0.1 s frame moves the object by 1 unit.
    engine().system<engine::Tweener>()->moveTo(object(), {10, 0, 0},
                                               {.duration = 1.0f, .ease = EaseType::Linear});
  }
  static void reflect(engine::Reflector<Watcher>& r) { r.operation("StartSlide", &Watcher::StartSlide); }
};

TEST_F(TweenFixture, TweensStepAfterUpdatesAndTimersAndBeforeLateUpdates) {
  auto* watcher = obj.addComponent<Watcher>();
  // The timer is due at 0.25 s, so it is still waiting after two frames (0.2 s) and fires in the
  // third (0.3 s). In that frame update sees 0, the timer starts the slide, the slide steps to 1,
  // and late update sees 1.
  watcher->invoke("StartSlide", 0.25f);
  frames(2);
  EXPECT_EQ(watcher->seenInLateUpdate, 0.0f);
  frames(1);  // the timer starts the slide after the update; its first step follows at once
  EXPECT_EQ(watcher->seenInUpdate, 0.0f);
  EXPECT_NEAR(watcher->seenInLateUpdate, 1.0f, 1e-3f);  // a tween's first step takes its whole frame
}

// A second install returns the tweener that is already there, compared by address.
TEST_F(TweenFixture, InstallIsFoundAsTheEnginesSystemAndOnlyOnce) {
  EXPECT_EQ(e.system<engine::Tweener>(), &tw);
  EXPECT_EQ(&engine::Tweener::install(e), &tw);
}

// A button slides back from (80, 50, 0) to its place at (100, 50, 0) and reports by name.
TEST_F(TweenFixture, LocalMoveReachesItsGoalExactlyAndCallsCompletionOnce) {
  auto& parent = e.world().createObject("panel");
  // The parent's offset separates local from world space: the same goal taken as a world position
  // would leave local() at (95, 45, -5).
  parent.transform().setPosition({5, 5, 5});
  obj.transform().setParent(&parent.transform(), false);
  obj.transform().setLocalPosition({80, 50, 0});
  tw.moveTo(obj, {100, 50, 0},
            {.duration = 1.0f,
             .ease = EaseType::EaseInOutBack,
             .isLocal = true,
             .onComplete = {.operation = "tweenComplete"}});
  frames(5);
  expectNear(local(), {90, 50, 0});  // in-out-back is exactly half way at half time
  // Nine frames make 0.9 s, so completion must not have come yet; the tenth frame brings it, and
  // ten more show that it does not repeat.
  frames(4);
  EXPECT_EQ(listener->completions, 0);
  frames(1);
  EXPECT_EQ(local(), Vec3(100, 50, 0));
  EXPECT_EQ(listener->completions, 1);
  frames(10);
  EXPECT_EQ(listener->completions, 1);
  EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweenFixture, WorldMoveIsInWorldSpaceUnderAMovedParent) {
  auto& parent = e.world().createObject("rig");
  parent.transform().setPosition({10, 0, 0});
  obj.transform().setParent(&parent.transform(), false);
  tw.moveTo(obj, {0, 2, 0}, {.duration = 0.5f});
  frames(5);
  expectNear(obj.transform().position(), {0, 2, 0});
  // The parent stands at x = 10, so world x = 0 is local x = -10.
  expectNear(local(), {-10, 2, 0});
}

TEST_F(TweenFixture, DelayWaitsThenTakesItsStartFromWhereTheObjectIsThen) {
  std::vector<float> seen;
  tw.valueTo(obj, 0.0f, 10.0f,
             {.duration = 1.0f, .delay = 1.2f, .ease = EaseType::Linear, .onUpdateCallback = [&](float v) {
                seen.push_back(v);
              }});
  tw.moveTo(obj, {4, 0, 0}, {.duration = 1.0f, .delay = 1.2f, .ease = EaseType::Linear});
  // 1.1 s, one frame short of the 1.2 s delay.
  frames(11);
  EXPECT_TRUE(seen.empty()) << "nothing runs during the delay";
  obj.transform().setPosition({2, 0, 0});  // moved by someone else during the delay
  frames(6);                               // 1.7 s: half way
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 5.0f, 1e-3f);
  // 0.5 s of the 1 s move has run, from the new start at 2: 2 + (4 - 2) * 0.5 = 3. A start taken
  // when moveTo was called would give 2.
  expectNear(local(), {3, 0, 0}, 1e-3f);
  frames(5);  // 2.2 s
  EXPECT_EQ(seen.back(), 10.0f);
  EXPECT_EQ(local(), Vec3(4, 0, 0));
  EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweenFixture, TimeScaleZeroHoldsEveryTweenStill) {
  tw.moveTo(obj, {10, 0, 0}, {.duration = 1.0f, .ease = EaseType::Linear});
  // This tween's 0.5 s delay is just running out when time stops, so the pause is also checked on
  // a tween that has hardly begun.
  auto id = tw.valueTo(obj, 0, 1, {.duration = 1.0f, .delay = 0.5f});
  frames(5);
  const Vec3 held = local();
  EXPECT_NEAR(held.x, 5.0f, 1e-3f);
  e.time().timeScale = 0.0f;
  frames(100);
  EXPECT_EQ(local(), held);
  EXPECT_TRUE(tw.isRunning(id));
  e.time().timeScale = 0.01f;  // the exit dialogue's crawl
  frames(10);
  // Ten frames at scale 0.01 add 0.01 s of tween time, which is 0.1 units at 10 units per second:
  // 5.0 becomes 5.1.
  EXPECT_NEAR(local().x, 5.1f, 1e-3f);
  e.time().timeScale = 1.0f;
  frames(5);
  EXPECT_EQ(local(), Vec3(10, 0, 0));
}

TEST_F(TweenFixture, PingPongGoesThereAndBackForEverCallingCompletionAtEachEnd) {
  float value = -1;
  int ends = 0;
  tw.valueTo(obj, 0.0f, 1.0f,
             {.duration = 1.0f,
              .ease = EaseType::Linear,
              .loop = LoopType::PingPong,
              .onUpdateCallback = [&](float v) { value = v; },
              .onCompleteCallback = [&] { ++ends; }});
  // One sample every 0.5 s. Each leg takes the full duration, so the ends fall at 1, 2 and 3 s,
  // which gives the three completion calls below. The tween is still counted afterwards because a
  // ping-pong does not end by itself.
  const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
  for (float want : expected) {
    frames(5);
    EXPECT_NEAR(value, want, 1e-4f);
  }
  EXPECT_EQ(ends, 3);
  EXPECT_EQ(tw.count(), 1u);
}

TEST_F(TweenFixture, PingPongTurnRocksToTheRotationAndBackWithItsEase) {
  tw.rotateTo(
      obj, {0, 0, 30},
      {.duration = 1.0f, .ease = EaseType::EaseInOutCubic, .loop = LoopType::PingPong, .isLocal = true});
  frames(10);
  EXPECT_NEAR(obj.transform().localEulerAngles().z, 30.0f, 1e-3f);
  frames(5);  // half way back: in-out-cubic is at one half
  EXPECT_NEAR(obj.transform().localEulerAngles().z, 15.0f, 1e-3f);
  frames(5);
  // An angle just under 0 reads as nearly 360, so it is brought into the range around 0 first:
  // 359.9999 + 180 leaves 179.9999 after fmod, and minus 180 gives -0.0001.
  EXPECT_NEAR(std::fmod(obj.transform().localEulerAngles().z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

TEST_F(TweenFixture, LoopStartsAgainFromTheBeginning) {
  float value = -1;
  tw.valueTo(
      obj, 0.0f, 1.0f,
      {.duration = 1.0f, .ease = EaseType::Linear, .loop = LoopType::Loop, .onUpdateCallback = [&](float v) {
         value = v;
       }});
  frames(12);
  // 1.2 s is 0.2 s into the second round; ten frames later it is 0.2 s into the third. Unlike a
  // ping-pong, the value jumps back to the start.
  EXPECT_NEAR(value, 0.2f, 1e-4f);
  frames(10);
  EXPECT_NEAR(value, 0.2f, 1e-4f);
}

TEST_F(TweenFixture, ValueTweenSendsEveryStepsValueByName) {
  tw.valueTo(obj, 0.0f, 10.0f,
             {.duration = 1.0f,
              .ease = EaseType::EaseInOutCubic,
              .onUpdate = {.operation = "ShowValue"},
              .onComplete = {.operation = "tweenComplete"}});
  frames(10);
  // One update per frame, with none for the start value at time 0. Index 1 is therefore the value
  // at 0.2 s and index 4 the one at 0.5 s.
  ASSERT_EQ(listener->updates.size(), 10u);
  EXPECT_NEAR(listener->updates[4], 5.0f, 1e-3f);
  EXPECT_NEAR(listener->updates[1], 10.0f * engine::ease(EaseType::EaseInOutCubic, 0.2f), 1e-3f);
  EXPECT_EQ(listener->updates.back(), 10.0f);
  EXPECT_EQ(listener->completions, 1);
}

TEST_F(TweenFixture, CompletionGoesToItsTargetAndNotAfterTheTargetIsGone) {
  auto& other = e.world().createObject("receiver");
  auto* receiver = other.addComponent<Listener>();
  // With a target given, the operation is called on that object; without one it goes to the
  // tweened object, as in the tests above.
  tw.valueTo(obj, 0, 1, {.duration = 0.2f, .onComplete = {.operation = "tweenComplete", .target = other}});
  frames(2);
  EXPECT_EQ(receiver->completions, 1);
  EXPECT_EQ(listener->completions, 0);

  tw.valueTo(obj, 0, 1, {.duration = 0.2f, .onComplete = {.operation = "tweenComplete", .target = other}});
  // Destroyed before the 0.2 s are over, so the call falls due with nobody to receive it.
  e.world().destroy(other);
  frames(3);
  EXPECT_EQ(listener->completions, 0) << "a gone target is not replaced by the tweened object";
}

TEST_F(TweenFixture, TweensEndSilentlyWithTheirObject) {
  int calls = 0;
  auto id = tw.moveTo(obj, {10, 0, 0}, {.duration = 1.0f, .onCompleteCallback = [&] { ++calls; }});
  frames(3);
  e.world().destroy(obj);
  // 2 s more, well past the tween's end, so a completion that was merely late would show up.
  frames(20);
  EXPECT_FALSE(tw.isRunning(id));
  EXPECT_EQ(tw.count(), 0u);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenFixture, ASceneChangeLetsTheOldScenesTweensGo) {
  e.scenes().add("Gameplay", [](engine::World& w) { w.createObject("gameScenario"); });
  tw.moveTo(obj, {10, 0, 0}, {.duration = 1.0f});
  // This completion would load the scene again if the tween outlived the change.
  tw.valueTo(obj, 0, 1, {.duration = 1.0f, .onCompleteCallback = [&] { e.scenes().loadNow("Gameplay"); }});
  frames(1);
  EXPECT_EQ(tw.count(), 2u);
  e.scenes().loadNow("Gameplay");
  // Checked before another frame runs: the tweens must be dropped by the load itself, not at the
  // next step.
  EXPECT_EQ(tw.count(), 0u);
  frames(15);
  EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweenFixture, ASceneLoadedFromATweensOwnCallIsSafe) {
  e.scenes().add("Gameplay", [](engine::World& w) { w.createObject("gameScenario"); });
  auto* other = &e.world().createObject("other");
  tw.moveTo(*other, {1, 0, 0}, {.duration = 2.0f});
  // The callback replaces the scene while the tweener is in the middle of this very tween. The
  // loop would start another round if the tween survived, and the 2 s move on the other object
  // would still be running at 0.5 s, so a count of 0 covers both.
  tw.valueTo(obj, 0, 1,
             {.duration = 0.3f,
              .loop = LoopType::Loop,
              .onComplete = {.operation = "tweenComplete"},
              .onCompleteCallback = [&] { e.scenes().loadNow("Gameplay"); }});
  frames(5);
  EXPECT_EQ(tw.count(), 0u);
  EXPECT_NE(e.world().find("gameScenario"), nullptr);
}

TEST_F(TweenFixture, HiddenObjectsPauseTheirTweens) {
  tw.moveTo(obj, {10, 0, 0}, {.duration = 1.0f, .ease = EaseType::Linear});
  frames(5);
  obj.setActive(false);
  // 2 s while hidden must not count towards the 1 s duration; the five frames after showing it
  // again supply the missing half.
  frames(20);
  EXPECT_NEAR(local().x, 5.0f, 1e-3f);
  obj.setActive(true);
  frames(5);
  EXPECT_EQ(local(), Vec3(10, 0, 0));
}

TEST_F(TweenFixture, TurnsGoTheShortWayAndHalfTurnsKeepTheirSign) {
  struct Case {
    Vec3 start, goal;
    float halfwayZ;  // local z angle at half time, read in [0, 360)
  };
  // 180 and -180 are the same orientation, so only the sign of the given angles can tell which way
  // to turn: half way reads 90 for one and 270 for the other. Going from 0 to -25 passes -12.5,
  // which reads as 347.5.
  const Case cases[] = {
      {{0, 0, 10}, {0, 0, 350}, 0.0f},  // through 0, not the long way through 180
      {{0, 0, 0}, {0, 0, -25}, 347.5f},
      {{0, 0, 0}, {0, 0, 180}, 90.0f},
      {{0, 0, 0}, {0, 0, -180}, 270.0f},
  };
  for (const auto& c : cases) {
    obj.transform().setLocalEulerAngles(c.start);
    tw.rotateTo(obj, c.goal, {.duration = 1.0f, .ease = EaseType::Linear, .isLocal = true});
    frames(5);
    const float z = obj.transform().localEulerAngles().z;
    // Gives the signed difference across the 0/360 seam: z = 359.99 against 0 makes 899.99, then
    // 179.99 after fmod, then -0.01. Adding 540 keeps the argument positive, since fmod keeps the
    // sign of its first argument.
    EXPECT_NEAR(std::fmod(z - c.halfwayZ + 540.0f, 360.0f) - 180.0f, 0.0f, 1e-2f)
        << "from " << c.start.z << " to " << c.goal.z << " half way at " << z;
    // Lets the turn finish before the next case sets a new start.
    frames(5);
  }
}

TEST_F(TweenFixture, ShakeStaysWithinItsAmountKeepsOtherMovesAndSettlesBack) {
  obj.transform().setPosition({3, 1, 0});
  tw.shakePosition(obj, {1, 1, 1}, {.duration = 0.6f});
  bool moved = false;
  for (int i = 0; i < 3; ++i) {
    frames(1);
    const Vec3 d = obj.transform().position() - Vec3(3, 1, 0);
    // Remembers movement in any of the three frames, since a single sample might lie close to the
    // middle.
    moved = moved || glm::length(d) > 1e-3f;
    EXPECT_LE(std::fabs(d.x), 1.0f);
    EXPECT_LE(std::fabs(d.y), 1.0f);
  }
  EXPECT_TRUE(moved);
  obj.transform().translate({5, 0, 0}, engine::Space::World);  // the camera keeps following meanwhile
  frames(3);
  // 3 + 5 = 8: the shake has to take back only its own offset. Writing back the position saved at
  // its start would undo the translate and end at 3.
  expectNear(obj.transform().position(), {8, 1, 0});
}

TEST_F(TweenFixture, PunchesSwingBackToWhereTheyStarted) {
  obj.transform().setLocalEulerAngles({0, 30, 0});
  // Rotations are compared by the angle between them, because the same rotation can be read as
  // different Euler angles.
  const engine::Quat start = obj.transform().localRotation();
  tw.punchRotation(obj, {10, 10, 10}, {.duration = 0.5f});
  tw.punchScale(obj, {2, 2, 2}, {.duration = 0.5f});
  frames(1);
  EXPECT_GT(std::fabs(obj.transform().localScale().x - 1.0f), 0.1f);
  EXPECT_GT(engine::mathf::angle(obj.transform().localRotation(), start), 1.0f);
  // Completes the 0.5 s, where both punches must have returned to their start.
  frames(4);
  EXPECT_LT(engine::mathf::angle(obj.transform().localRotation(), start), 0.05f);
  expectNear(obj.transform().localScale(), {1, 1, 1});
}

TEST_F(TweenFixture, FadeChangesOnlyTheAlphaOfEveryColourTargetFromItsOwnStart) {
  auto* own = obj.addComponent<Tinted>();
  own->color = {1, 0, 0, 0};
  auto& child = e.world().createObject("label", &obj.transform());
  auto* label = child.addComponent<Tinted>();
  label->color = {0, 0, 1, 0.5f};
  // Each target fades from its own alpha: half way, 0 to 1 gives 0.5 and 0.5 to 1 gives 0.75.
  // Children are included unless the options say otherwise.
  tw.fadeTo(obj, 1.0f, {.duration = 1.0f, .ease = EaseType::Linear});
  frames(5);
  EXPECT_NEAR(own->color.a, 0.5f, 1e-4f);
  EXPECT_NEAR(label->color.a, 0.75f, 1e-4f);
  frames(5);
  EXPECT_EQ(own->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(label->color, (Color{0, 0, 1, 1}));

  auto& badge = e.world().createObject("badge", &obj.transform());
  auto* gone = badge.addComponent<Tinted>();
  gone->color = Color::white();
  tw.fadeTo(obj, 0.0f, {.duration = 1.0f});
  frames(3);
  // Only the component is destroyed; its object stays in the hierarchy, and the fade must still
  // finish on the others.
  e.world().destroy(*gone);  // a target removed mid-fade is left out from then on
  frames(7);
  EXPECT_EQ(own->color.a, 0.0f);

  tw.colorTo(obj, Color::red(), {.duration = 1.0f, .ease = EaseType::Linear, .includeChildren = false});
  frames(10);
  EXPECT_EQ(own->color, Color::red());
  // Blue with alpha 0 is what the fade before this left on the label.
  EXPECT_EQ(label->color, (Color{0, 0, 1, 0})) << "children left alone";
}

TEST_F(TweenFixture, ColourThroughAGetterAndSetterPair) {
  Color tint = Color::white();
  // The getter supplies the start colour and the setter receives each step. The object has no
  // colour component of its own here; the tween is merely tied to it.
  tw.colorTo(obj, {.get = [&] { return tint; }, .set = [&](const Color& c) { tint = c; }}, Color::black(),
             {.duration = 1.0f, .ease = EaseType::Linear});
  frames(5);
  EXPECT_NEAR(tint.g, 0.5f, 1e-4f);
  frames(5);
  EXPECT_EQ(tint, Color::black());
}

TEST_F(TweenFixture, ColourTweenWithNothingToColourIsLoggedAndEnds) {
  engine::LogCapture log;
  // The object carries only a Listener, so the fade finds no colour target. It must warn and be
  // gone within one frame instead of idling for its full second.
  tw.fadeTo(obj, 1.0f, {.duration = 1.0f});
  frames(1);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "nothing there has a colour"));
  EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweenFixture, ANewMoveReplacesTheRunningOneButShakesAddUp) {
  int firstDone = 0;
  tw.moveTo(obj, {10, 0, 0}, {.duration = 1.0f, .onCompleteCallback = [&] { ++firstDone; }});
  frames(2);
  // Puts the object somewhere the first move would never take it, so any further step of that move
  // would show in x.
  obj.transform().setLocalPosition({0, 1, 0});
  tw.moveTo(obj, {0, 5, 0}, {.duration = 0.4f, .ease = EaseType::Linear});
  frames(2);
  // Half of the 0.4 s has passed: y goes from 1 to 5 and is at 3.
  expectNear(local(), {0, 3, 0});  // from where it was put, untouched by the replaced move
  tw.shakePosition(obj, {0.1f, 0.1f, 0.1f}, {.duration = 0.2f});
  frames(10);
  // A replaced move does not report completion.
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(local(), Vec3(0, 5, 0));
}

// A hidden slide-in keeps its paused move; shown again, the fresh slide takes over.
TEST_F(TweenFixture, ADelayedMoveReplacesTheRunningOneOnlyWhenItBegins) {
  tw.moveTo(obj, {10, 0, 0}, {.duration = 1.0f, .ease = EaseType::Linear});
  tw.moveTo(obj, {0, 0, 0}, {.duration = 0.5f, .delay = 0.5f, .ease = EaseType::Linear});
  // The first move reaches 5 just as the second one's delay runs out; the second then goes from 5
  // back to 0 over the next 0.5 s.
  frames(5);
  EXPECT_NEAR(local().x, 5.0f, 1e-3f);
  frames(5);
  EXPECT_NEAR(local().x, 0.0f, 1e-3f);
  // Time enough for the first move to finish if it had only been paused; it must be gone, not
  // resumed.
  frames(5);
  EXPECT_EQ(tw.count(), 0u);
  EXPECT_EQ(local(), Vec3(0, 0, 0));
}

TEST_F(TweenFixture, SpeedGivesTheDurationFromTheDistance) {
  // 10 units at 5 units per second take 2 s, so ten frames cover half the way.
  tw.moveTo(obj, {10, 0, 0}, {.speed = 5.0f, .ease = EaseType::Linear});
  frames(10);
  EXPECT_NEAR(local().x, 5.0f, 1e-3f);
  frames(10);
  EXPECT_EQ(local(), Vec3(10, 0, 0));
}

TEST_F(TweenFixture, StoppedTweensStayWhereTheyAreWithoutCompletion) {
  int done = 0;
  auto id = tw.moveTo(obj, {10, 0, 0},
                      {.duration = 1.0f, .ease = EaseType::Linear, .onCompleteCallback = [&] { ++done; }});
  tw.scaleTo(obj, {2, 2, 2}, {.duration = 1.0f});
  frames(5);
  // Stopping by id ends that tween alone, so the object still counts as tweening because of its
  // scale; stopping by object ends the rest.
  tw.stop(id);
  EXPECT_FALSE(tw.isRunning(id));
  EXPECT_TRUE(tw.isTweening(obj));
  tw.stop(obj);
  EXPECT_FALSE(tw.isTweening(obj));
  const Vec3 held = local();
  frames(10);
  EXPECT_EQ(local(), held);
  EXPECT_EQ(done, 0);
}

TEST_F(TweenFixture, ACompletionMayStartTheNextTween) {
  // Starts a tween from inside the tweener's own completion call. The new one takes no step in
  // that frame, so the object is exactly at the first goal, and five further frames make up its
  // full 0.5 s.
  tw.moveTo(obj, {1, 0, 0}, {.duration = 0.5f, .onCompleteCallback = [&] {
                               tw.moveTo(obj, {1, 1, 0}, {.duration = 0.5f});
                             }});
  frames(5);
  EXPECT_EQ(local(), Vec3(1, 0, 0));
  EXPECT_EQ(tw.count(), 1u);
  frames(5);
  EXPECT_EQ(local(), Vec3(1, 1, 0));
}

TEST_F(TweenFixture, BadNumbersAreLoggedAndHandledSoundly) {
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A refused tween returns an id that tests false, and the object is left untouched.
  EXPECT_FALSE(tw.moveTo(obj, {nan, 0, 0}));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not a finite number"));
  EXPECT_EQ(local(), Vec3(0, 0, 0));

  // A colour pair without a setter is refused as well, as there is nowhere to write the result.
  EXPECT_FALSE(tw.colorTo(obj, {.get = [] { return Color::white(); }}, Color::red()));

  // A negative duration counts as 0 and a NaN delay as none, so a single frame is enough to
  // arrive.
  tw.moveTo(obj, {2, 0, 0}, {.duration = -1.0f, .delay = nan});
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "duration -1 is not usable"));
  frames(1);
  EXPECT_EQ(local(), Vec3(2, 0, 0)) << "no time and no delay: there at once";

  int ends = 0;
  // A loop of zero length has no time to fill, so it runs once and ends instead of repeating: one
  // completion in five frames.
  tw.valueTo(obj, 0, 1,
             {.duration = 0.0f, .loop = LoopType::PingPong, .onCompleteCallback = [&] { ++ends; }});
  frames(5);
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "a loop needs a duration above 0"));
  EXPECT_EQ(ends, 1);
}

TEST_F(TweenFixture, AnErrorInACallEndsThatTweenOnly) {
  engine::LogCapture log;
  // The exception must not leave e.frame(): it is logged and only this tween is dropped. The move
  // in the same frames still arrives, and a count of 0 at 0.5 s shows that the 1 s tween has not
  // lived on.
  tw.valueTo(obj, 0, 1,
             {.duration = 1.0f, .onUpdateCallback = [](float) { throw std::runtime_error("boom"); }});
  tw.moveTo(obj, {1, 0, 0}, {.duration = 0.5f});
  frames(5);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "boom"));
  EXPECT_EQ(local(), Vec3(1, 0, 0));
  EXPECT_EQ(tw.count(), 0u);
}

}  // namespace
