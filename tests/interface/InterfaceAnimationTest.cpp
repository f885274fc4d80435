// The interface's moving parts: the slide-in tweens, the side bars, the fades, the slide from a
// screen edge, the pulses and the delayed and conditional showing.

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "interface/Activation.h"
#include "interface/DropBarController.h"
#include "interface/Fades.h"
#include "interface/ImageAlphaHitThreshold.h"
#include "interface/Motions.h"
#include "interface/UI_SlideIn.h"
#include "interface/tweens.h"
#include "menus/PLW_UIFade.h"
#include "tests/interface/InterfaceFixture.h"

namespace {

using interface::test::kFrame;

using engine::Vec3;
using interface::Tweenbuttons;

// Objects get one or more of the interface's moving components, the engine runs for a stated time,
// and the tests check where position, scale, rotation, alpha or the active flag stands. Time
// passes in steps() alone, at 1/60 s a frame, so every duration is a whole number of frames and
// the results repeat. Components that act on being shown are added while their object is off,
// given their fields and then switched on. Checks placed right after the switch, with no frame
// between, require the effect to happen inside setActive itself.
class Animation : public ::testing::Test, public interface::test::Fixture {};

// A thousandth of a unit absorbs the rounding that float interpolation leaves in a tweened
// position.
void expectNear(const Vec3& a, const Vec3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(Animation, EachSlideJumpsAsideAndGlidesBackInOneSecond) {
  // Sideways slides start 20 units off the resting place (100, 50) and vertical ones 40 units off:
  // 100 - 20 = 80 for the left, 50 + 40 = 90 for the top. The scroller does not jump; it leaves
  // its place and ends at the origin.
  const struct {
    Tweenbuttons type;
    Vec3 jumped;
    Vec3 end;
  } cases[] = {
      {Tweenbuttons::slideToLeftSide, {80, 50, 0}, {100, 50, 0}},
      {Tweenbuttons::slideToRightSide, {120, 50, 0}, {100, 50, 0}},
      {Tweenbuttons::bringToTop, {100, 90, 0}, {100, 50, 0}},
      {Tweenbuttons::bringToDown, {100, 10, 0}, {100, 50, 0}},
      {Tweenbuttons::inGameEndScroller, {100, 50, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto& parent = object("parent");
    auto& button = object("button", &parent);
    // The place and the kind of slide must be known before the object is shown, since showing it
    // makes the jump at once.
    button.setActive(false);
    button.transform().setLocalPosition({100, 50, 0});
    button.addComponent<interface::tweens>()->buttonTween = c.type;
    button.setActive(true);
    expectNear(button.transform().localPosition(), c.jumped, "as it is shown");
    steps(0.5f);
    EXPECT_NE(button.transform().localPosition(), c.end) << "still on its way";
    // 30 frames have run and 33 more follow, 1.05 s in total, so the one-second tween has ended
    // with three frames to spare.
    steps(0.55f);
    expectNear(button.transform().localPosition(), c.end, "after the tween");
    e.world().destroy(parent);
    steps(kFrame);
  }
}

TEST_F(Animation, ASlideThatDisablesOnCompleteHidesOneAndAHalfSecondsAfterArriving) {
  auto& button = object("button");
  button.setActive(false);
  button.transform().setLocalPosition({100, 50, 0});
  auto* slide = button.addComponent<interface::tweens>();
  slide->buttonTween = Tweenbuttons::slideToLeftSide;
  slide->canDisableOnComplete = true;
  button.setActive(true);
  // One second of sliding and 1.4 s of the 1.5 s wait: at 2.4 s the button must still be on. The
  // next 0.2 s passes the end at 2.5 s.
  steps(1.0f + 1.4f);
  EXPECT_TRUE(button.activeSelf());
  steps(0.2f);
  EXPECT_FALSE(button.activeSelf());
  expectNear(button.transform().localPosition(), {100, 50, 0}, "back in its place");
}

TEST_F(Animation, OpeningOneSideBarClosesTheOtherOpenOne) {
  auto& left = object("LeftBar");
  auto& leftPanel = object("Panel", &left);
  auto& right = object("RightBar");
  auto& rightPanel = object("Panel", &right);
  auto* a = left.addComponent<interface::DropBarController>();
  auto* b = right.addComponent<interface::DropBarController>();
  a->BarController = leftPanel;
  b->BarController = rightPanel;
  // HideBar takes the objects that carry the other controllers, not their panels, so that closing
  // a bar can reach its isBarActive flag too.
  a->HideBar = {right};
  b->HideBar = {left};
  steps(kFrame);
  EXPECT_FALSE(leftPanel.activeSelf()) << "bars start closed";
  b->BarBtn();
  EXPECT_TRUE(rightPanel.activeSelf());
  // The right bar is open at this point. Its flag and its panel must both change, or the two would
  // disagree about whether it is open.
  a->BarBtn();
  EXPECT_TRUE(a->isBarActive);
  EXPECT_TRUE(leftPanel.activeSelf());
  EXPECT_FALSE(b->isBarActive);
  EXPECT_FALSE(rightPanel.activeSelf()) << "a bar without an animation simply hides";
  // The same button closes an open bar, so BarBtn works as a switch.
  a->BarBtn();
  EXPECT_FALSE(leftPanel.activeSelf());
}

TEST_F(Animation, AnAdvancedFadeShowsItsPanelCountTimesAndStops) {
  auto& panel = object("panel");
  panel.addComponent<engine::CanvasGroup>()->alpha = 0.0f;
  auto* fade = panel.addComponent<menus::PLW_UIFade>();
  auto* shows = panel.addComponent<interface::FadeInOutAdvanced>();
  shows->Count = 2;
  // Fading in at 1 s and 4 s, out at 3 s and 6 s.
  const struct {
    float at;
    bool in;
    bool out;
  } marks[] = {{0.9f, false, false}, {1.1f, true, false}, {2.9f, true, false},
               {3.1f, false, true},  {3.9f, false, true}, {4.1f, true, false},
               {5.9f, true, false},  {6.1f, false, true}, {9.0f, false, true}};
  float now = 0.0f;
  for (const auto& m : marks) {
    // Marks are absolute times and steps() takes a duration, so just the difference is run: from
    // 0.9 to 1.1 that is 12 frames.
    steps(m.at - now);
    now = m.at;
    EXPECT_EQ(fade->TextIn, m.in) << m.at;
    EXPECT_EQ(fade->TextOut, m.out) << m.at;
  }
  // A third showing would come in at 7 s and be going out again around the 9 s mark, where the
  // flags alone could look the same. The count tells the two apart.
  EXPECT_EQ(shows->currentCount, 2);
}

TEST_F(Animation, APulsingFadeTakesTwoSecondsEachWay) {
  auto& panel = object("panel");
  auto* group = panel.addComponent<engine::CanvasGroup>();
  // Starting fully opaque makes the first move a fade out. Alpha changes by about 0.008 a frame,
  // so the 0.02 margin allows for roughly two frames.
  group->alpha = 1.0f;
  panel.addComponent<interface::FadeInOut>();
  steps(1.0f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
  steps(1.0f);
  EXPECT_NEAR(group->alpha, 0.0f, 0.02f);
  steps(2.0f);
  EXPECT_NEAR(group->alpha, 1.0f, 0.02f);
  steps(1.0f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.02f) << "and on the way down again";
}

TEST_F(Animation, ASlideFromTheLeftStartsAScreenWidthAwayAndGlidesHome) {
  auto& panel = object("panel");
  panel.setActive(false);
  // This is the home the panel glides back to, so it is set before the panel is shown. The y of 30
  // shows that a sideways slide leaves the height alone.
  panel.addComponent<engine::RectTransform>()->anchoredPosition = {0, 30};
  auto* slide = panel.addComponent<interface::UI_SlideIn>();
  slide->slideType = interface::SlideType::FromLeft;
  panel.setActive(true);
  auto* rect = panel.getComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -static_cast<float>(e.input().screenWidth()));
  EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 30.0f);
  float last = rect->anchoredPosition.x;
  steps(kFrame);
  EXPECT_GT(rect->anchoredPosition.x, last);
  steps(6.0f);  // a fixed share of what is left each frame: 2.8 % with smooth 0.1
  // After 360 frames about 0.972 to the power 360, or 0.00004, of the distance is left: some 0.04
  // units for a screen 1000 wide.
  EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 0.5f);
  slide->CloseWindow();
  steps(3.0f);
  EXPECT_NEAR(rect->anchoredPosition.x, 0.0f, 0.5f) << "a sideways slide keeps its target";
}

TEST_F(Animation, TheScalePulseMovesBetweenOneAndOnePointOneOverTwoSeconds) {
  auto& o = object("button");
  o.addComponent<interface::ScaleUpDown>();
  steps(1.0f);
  EXPECT_NEAR(o.transform().localScale().x, 1.1f, 0.005f);
  steps(1.0f);
  EXPECT_NEAR(o.transform().localScale().y, 1.0f, 0.005f);
}

TEST_F(Animation, TheTurnsAndTheRockingMoveTheirObjects) {
  auto& spinner = object("spinner");
  auto* loop = spinner.addComponent<interface::RotateLoop>();
  // 90 degrees a second is 1.5 degrees a frame, so with a margin of 1 degree even a single frame
  // too many or too few would fail.
  loop->Speed = 90.0f;
  loop->RotateZ = true;
  auto& rocker = object("rocker");
  auto* rock = rocker.addComponent<interface::RotationToandFro>();
  rock->Rotation = {0, 0, 30};
  rock->AnimationTime = 1.0f;
  steps(1.0f);
  EXPECT_NEAR(spinner.transform().localEulerAngles().z, 90.0f, 1.0f);
  EXPECT_NEAR(rocker.transform().localEulerAngles().z, 30.0f, 1.0f);
  steps(1.0f);
  // An angle just below zero may be read as nearly 360. Adding 180, wrapping and subtracting 180
  // brings it close to zero: 359.5 becomes 539.5, then 179.5, then -0.5.
  EXPECT_NEAR(std::fmod(rocker.transform().localEulerAngles().z + 180.0f, 360.0f) - 180.0f, 0.0f, 1.0f)
      << "and back";
}

TEST_F(Animation, DelayedAndConditionalShowing) {
  auto& target = object("target");
  auto& late = object("late");
  auto& watched = object("watched");
  auto& hidden = object("hidden");
  // With all four off at the start, one that is found on later was switched on by a component or
  // by the test itself.
  for (engine::Object* o : {&target, &late, &watched, &hidden}) o->setActive(false);

  auto& whenAll = object("whenAll");
  auto* all = whenAll.addComponent<interface::EnableWhenAllEnable>();
  all->ToCheck = {watched};
  all->ToEnable = {target};
  all->SelfDestructAfter = true;
  auto& emptyCheck = object("emptyCheck");
  emptyCheck.addComponent<interface::EnableWhenAllEnable>()->ToEnable = {hidden};
  auto* delayed = object("delayed").addComponent<interface::EnableAfterDelay>();
  delayed->Objects = {late};
  delayed->Delay = 0.5f;

  steps(kFrame);
  EXPECT_TRUE(hidden.activeSelf()) << "an empty watch list counts as all shown, on the first frame";
  EXPECT_FALSE(target.activeSelf());
  watched.setActive(true);
  steps(kFrame);
  EXPECT_TRUE(target.activeSelf());
  EXPECT_EQ(e.world().find("whenAll"), nullptr) << "it removed itself";
  EXPECT_FALSE(late.activeSelf());
  // Two frames have passed already, so these 30 bring the total to 32, just beyond the half-second
  // delay.
  steps(0.5f);
  EXPECT_TRUE(late.activeSelf());

  auto& shower = object("shower");
  shower.setActive(false);
  shower.addComponent<interface::DisableWhenShown>()->ToDisable = {late};
  shower.addComponent<interface::EnableWhenShown>()->ToEnable = {watched};
  // At this point late is on and watched is turned off, so each component has a visible change to
  // make when the shower appears.
  watched.setActive(false);
  shower.setActive(true);
  EXPECT_FALSE(late.activeSelf());
  EXPECT_TRUE(watched.activeSelf());
}

}  // namespace

namespace {

TEST_F(Animation, AnImageButtonIgnoresTouchesOnItsSeeThroughParts) {
  auto& o = object("button");
  auto* image = o.addComponent<engine::Image>();
  o.addComponent<interface::ImageAlphaHitThreshold>()->MinimumThreshold = 0.9f;
  steps(kFrame);
  // The component was given 0.9 but the image must end at 0.5. Exact comparison is fine because
  // 0.5 has no rounding in a float.
  EXPECT_EQ(image->alphaHitTestMinimumThreshold, 0.5f) << "whatever the scene asked";
}

}  // namespace
