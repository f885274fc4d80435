/*
 * Checks keyframe curves and clip playback by stepping an engine in fixed frames and reading back
 * positions, angles, colours and bound numbers. The fixture installs the animation system and puts
 * an Animation on one object; a test adds clips, calls play and then runs frames, because the pose
 * changes in the frame and not in play. The first frame after play shows clip time 0. Tests that
 * expect an exact pose therefore spend one frame on it first, so that a following run of s seconds
 * ends at clip time s.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/ColorTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

// Twenty frames make a second, so the times used below come out as whole numbers of frames.
constexpr float kFrame = 0.05f;

// Something with a colour, as an interface image is.
class Swatch : public Component, public ColorTarget {
 public:
  // The four channels start at different values, so a test can tell when a channel it did not
  // animate was written.
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  Color getColor() const override { return color; }
  void setColor(const Color& c) override { color = c; }
};

// A clip moving x from 0 to 10 over one second.
AnimationClip slide(std::string name = "Slide", WrapMode wrap = WrapMode::Once) {
  AnimationClip c{.name = std::move(name), .wrapMode = wrap};
  // The empty path means the object that carries the Animation. The value is ten times the clip
  // time, so x tells the clip time directly: x = 2.5 means 0.25 s.
  c.add("", AnimatedChannel::PositionX, AnimationCurve::linear({{0, 0}, {1, 10}}));
  return c;
}

// Members are built in the order they are declared, and the later ones refer into the engine, so
// the engine has to stay first.
struct AnimationFixture : ::testing::Test {
  Engine engine;
  AnimationSystem& system = AnimationSystem::install(engine);
  Object& panel = engine.world().createObject("panel");
  Animation* anim = panel.addComponent<Animation>();

  void run(float seconds) {
    // The quotient of two floats can land just under a whole number, and cutting it off would lose
    // a frame. Rounding gives 25 frames for 1.25 s.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) engine.frame(kFrame);
  }
  float x() const { return panel.transform().localPosition().x; }
};

TEST(AnimationCurve, LinearAndSmoothSegments) {
  const auto line = AnimationCurve::linear({{0, 0}, {2, 4}, {3, 0}});
  const auto ease = AnimationCurve::smooth({{0, 0}, {1, 1}});
  // Times before the first key or after the last hold the end value. On the line, 0.5 is a quarter
  // of the way from 0 to 4, so 1. The smooth curve follows 3t² - 2t³, so 0.25 gives 0.1875 -
  // 0.03125 = 0.15625.
  const struct {
    const AnimationCurve* curve;
    float t, v;
  } cases[] = {
      {&line, -1, 0},      {&line, 0.5f, 1},         {&line, 2, 4}, {&line, 2.5f, 2}, {&line, 9, 0},
      {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f},  // slow at the ends, fast in the middle
  };
  for (const auto& c : cases) EXPECT_NEAR(c.curve->evaluate(c.t), c.v, 1e-5f) << c.t;
}

TEST_F(AnimationFixture, WrapModesAfterOneAndAQuarterSeconds) {
  // At 1.25 s, Loop is 0.25 s into its second pass (2.5) and PingPong is 0.25 s on its way back
  // from 10 (7.5). Once and ClampForever both rest at 10, but only ClampForever still counts as
  // playing.
  const struct {
    WrapMode wrap;
    float x;
    bool playing;
  } cases[] = {
      {WrapMode::Once, 10.0f, false},
      {WrapMode::Loop, 2.5f, true},
      {WrapMode::PingPong, 7.5f, true},
      {WrapMode::ClampForever, 10.0f, true},
  };
  for (const auto& c : cases) {
    // The clip is added under the same name in every round, so the new wrap mode has to take the
    // place of the last one. The stop is needed because playing a clip that is already running
    // does not rewind it.
    anim->addClip(slide("Slide", c.wrap));
    anim->stop();
    ASSERT_TRUE(anim->play("Slide"));
    engine.frame(kFrame);  // shows the first pose
    EXPECT_NEAR(x(), 0.0f, 1e-4f);
    run(1.25f);
    EXPECT_NEAR(x(), c.x, 1e-3f) << static_cast<int>(c.wrap);
    EXPECT_EQ(anim->isPlaying("Slide"), c.playing) << static_cast<int>(c.wrap);
  }
}

TEST_F(AnimationFixture, PingPongComesBackThenGoesOutAgain) {
  anim->addClip(slide("Slide", WrapMode::PingPong));
  anim->play("Slide");
  engine.frame(kFrame);
  // The times add up: 0.5 s on the way out, 1.5 s on the way back, 2.0 s at the start again and
  // 2.25 s on the way out once more.
  const struct { float after, x; } steps[] = {{0.5f, 5}, {1.0f, 5}, {0.5f, 0}, {0.25f, 2.5f}};
  for (const auto& s : steps) {
    run(s.after);
    EXPECT_NEAR(x(), s.x, 1e-3f);
  }
}

TEST_F(AnimationFixture, LoopSwitchedToOnceFinishesItsPass) {
  anim->addClip(slide("WiperAnimation", WrapMode::Once));
  anim->setWrapMode("WiperAnimation", WrapMode::Loop);
  anim->play("WiperAnimation");
  engine.frame(kFrame);
  run(2.3f);  // into the third pass
  // The switch keeps the place within the pass and does not count the passes already made. From
  // 0.3 s, another 0.6 s gives x = 9, and the next 0.2 s runs over the end.
  anim->setWrapMode("WiperAnimation", WrapMode::Once);
  run(0.6f);
  EXPECT_TRUE(anim->isPlaying("WiperAnimation"));
  EXPECT_NEAR(x(), 9.0f, 1e-3f);
  run(0.2f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_NEAR(x(), 10.0f, 1e-3f) << "stops on its last pose";
}

TEST_F(AnimationFixture, PlayingOneClipStopsTheOtherAndReplayingDoesNotRewind) {
  anim->addClip(slide("SidebaranimActive"));
  anim->addClip(slide("SidebaranimInActive"));
  anim->play("SidebaranimActive");
  run(0.5f);
  anim->play("SidebaranimActive");
  // The first frame shows time 0, so the two runs of 10 and 5 frames reach 0.7 s and x is about 7.
  // A restart at the second play would leave x at 2.5 or less.
  run(0.25f);
  EXPECT_GT(x(), 6.0f) << "still on its way, not restarted";
  anim->play("SidebaranimInActive");
  EXPECT_FALSE(anim->isPlaying("SidebaranimActive"));
  EXPECT_TRUE(anim->isPlaying("SidebaranimInActive"));

  LogCapture log;
  // A failed play must leave the running clip alone, which the last check of this test confirms.
  EXPECT_FALSE(anim->play("Missing"));
  EXPECT_TRUE(log.contains(LogLevel::Warning, "no clip \"Missing\""));
  EXPECT_TRUE(anim->isPlaying("SidebaranimInActive"));
}

TEST_F(AnimationFixture, DefaultClipPlaysWhenShown) {
  Object& o = engine.world().createObject("gODetail");
  // Hidden first, so that the clips and the default name are in place when showing the object
  // starts playback. The default is added second, so it has to be chosen by name and not by order.
  o.setActive(false);
  auto* a = o.addComponent<Animation>();
  a->addClip(slide("Idle"));
  a->addClip(slide("GameOverAnim"));
  a->defaultClip = "GameOverAnim";
  o.setActive(true);
  EXPECT_TRUE(a->isPlaying("GameOverAnim"));
  EXPECT_FALSE(a->isPlaying("Idle"));
}

TEST_F(AnimationFixture, AlphaCurveFadesColourTargetsAndFloatTrackDrivesABinding) {
  auto* swatch = panel.addComponent<Swatch>();
  AnimationClip fade{.name = "Fade"};
  fade.add("", AnimatedChannel::ColorA, AnimationCurve::linear({{0, 0}, {1, 1}}));
  fade.addFloat("", "needle", AnimationCurve::linear({{0, 90}, {1, -90}}));
  float needle = 0.0f;
  // The binding joins the clip's float track to the callback by the name needle. At 0.5 s the
  // curve from 90 to -90 is at 0.
  anim->bindFloat("needle", *swatch, [&](float v) { needle = v; });
  anim->addClip(std::move(fade));
  anim->play("Fade");
  engine.frame(kFrame);
  run(0.5f);
  EXPECT_NEAR(swatch->color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(swatch->color.g, 0.4f, 1e-6f) << "only the alpha is animated";
  EXPECT_NEAR(needle, 0.0f, 1e-3f);
}

TEST_F(AnimationFixture, StandsStillAtTimeScaleZero) {
  anim->addClip(slide("Slide", WrapMode::Loop));
  anim->play("Slide");
  run(0.5f);
  engine.time().timeScale = 0.0f;
  // Read before any frame runs at scale 0. Frames still run after this, but they add no clip time,
  // so the values are compared exactly.
  const float before = x();
  run(0.5f);
  EXPECT_EQ(x(), before);
}

TEST_F(AnimationFixture, ChildBonesAreFoundByPathAndAMissingOneIsLoggedOnce) {
  Object& arm = engine.world().createObject("arm", &panel.transform());
  engine.world().createObject("hand", &arm.transform());
  AnimationClip wave{.name = "Wave", .wrapMode = WrapMode::Loop};
  wave.add("arm/hand", AnimatedChannel::RotationZ, AnimationCurve::linear({{0, 0}, {1, 90}}));
  // This path leads to no child. The clip is shown in 11 frames, yet one warning is expected, and
  // the other track must go on working: half of 90 is 45 degrees.
  wave.add("arm/finger", AnimatedChannel::ScaleY, AnimationCurve::linear({{0, 1}, {1, 2}}));
  anim->addClip(std::move(wave));
  LogCapture log;
  anim->play("Wave");
  engine.frame(kFrame);
  run(0.5f);
  EXPECT_NEAR(panel.transform().find("arm/hand")->localEulerAngles().z, 45.0f, 1e-2f);
  EXPECT_EQ(log.count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("no child \"arm/finger\""));
}

TEST_F(AnimationFixture, ACopiedTemplateAnimatesItsOwnBones) {
  engine.world().createObject("blade", &panel.transform());
  AnimationClip wipe{.name = "WiperAnimation", .wrapMode = WrapMode::Loop};
  wipe.add("blade", AnimatedChannel::RotationZ, AnimationCurve::linear({{0, 0}, {1, 80}}));
  anim->addClip(std::move(wipe));
  // Keeps the copy from starting by itself, so that its first pose comes from the play call below.
  anim->playAutomatically = false;
  anim->play("WiperAnimation");
  // The original has to run before it is copied. If the copy took over the targets found here, it
  // would turn the original's blade, and the exact comparison at the end would show it.
  run(0.25f);  // the original has found its targets
  anim->stop();
  Object* copy = engine.world().instantiate(panel);
  ASSERT_TRUE(copy);
  const float originalAngle = panel.transform().find("blade")->localEulerAngles().z;
  copy->getComponent<Animation>()->play("WiperAnimation");
  engine.frame(kFrame);
  run(0.5f);
  EXPECT_NEAR(copy->transform().find("blade")->localEulerAngles().z, 40.0f, 1e-2f);
  EXPECT_EQ(panel.transform().find("blade")->localEulerAngles().z, originalAngle);
}

}  // namespace
