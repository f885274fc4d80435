// The asynchronous loader's progress display, the canvas fade and the splash screen, each on a
// small engine of its own with two plain scenes.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "menus/ASyncSceneLoader.h"
#include "menus/PLW_UIFade.h"
#include "menus/SpalshScreen.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs whole frames until the summed time reaches the given seconds. Float rounding can add a
// frame, so the tests keep clear of the exact moment they check around.
void steps(engine::Engine& e, float seconds) {
  for (float t = 0.0f; t < seconds; t += kFrame) e.frame(kFrame);
}

// The group goes on first, so it is already there whenever the fade looks for it. The starting
// alpha is the caller's choice: 0 for hidden, 1 for covering.
menus::PLW_UIFade& fadeOn(engine::Object& o, float alpha) {
  o.addComponent<engine::CanvasGroup>()->alpha = alpha;
  return *o.addComponent<menus::PLW_UIFade>();
}

// Plain pointers into the world of the scene \"Here\", filled when that scene is built. The tests
// use them only while that scene is the current one.
struct LoaderScene {
  menus::ASyncSceneLoader* loader = nullptr;
  engine::Image* fill = nullptr;
  engine::Object* mask = nullptr;
  engine::Text* percent = nullptr;
};

class Loader : public ::testing::Test {
 protected:
  Loader() {
    e.scenes().add("Here", [this](engine::World& w) {
      engine::Object& o = w.createObject("Loader");
      scene.loader = o.addComponent<menus::ASyncSceneLoader>();
      scene.fill = w.createObject("Fill").addComponent<engine::Image>();
      scene.mask = &w.createObject("Mask");
      // The width starts at 0 and the height at an odd 0.7, so a loader that scaled the height
      // along with the width would be noticed.
      scene.mask->transform().setLocalScale({0.0f, 0.7f, 1.0f});
      scene.percent = w.createObject("Percent").addComponent<engine::Text>();
      scene.loader->LoadingScaleImage = scene.fill->object();
      scene.loader->LoadingTextMaskImage = scene.mask;
      scene.loader->LoadingPercentage = scene.percent;
      // The loading screen starts invisible and the black cover opaque, the opposite of where a
      // load takes them.
      scene.loader->LoadingScreen = &fadeOn(w.createObject("LoadingScreen"), 0.0f);
      scene.loader->BlackGui = &fadeOn(w.createObject("Black"), 1.0f);
    });
    e.scenes().add("There", [](engine::World& w) { w.createObject("Arrived"); });
    e.scenes().loadNow("Here");
    e.frame(kFrame);
  }

  // Starts the load and, in the frame the real load begins, holds its activation and gives the
  // loader a load whose progress the test sets.
  std::shared_ptr<engine::AsyncLoad> loadWithProgressByHand() {
    // The loader waits before it creates its load, so this steps up to 120 frames, two seconds,
    // until one appears.
    scene.loader->DemoSceneLoadAsync("There");
    for (int i = 0; i < 120 && !scene.loader->async; ++i) e.frame(kFrame);
    EXPECT_TRUE(scene.loader->async);
    // Must come before the swap below: afterwards the loader no longer points at the real load,
    // which would be free to open \"There\" in the middle of a test.
    if (scene.loader->async) scene.loader->async->allowSceneActivation = false;
    auto byHand = std::make_shared<engine::AsyncLoad>();
    // The loader and the test share this object, so a progress value set by the test is what the
    // loader reads on the next frame.
    scene.loader->async = byHand;
    return byHand;
  }

  engine::Engine e;
  LoaderScene scene;
};

// The expected bar values fit progress plus one tenth: 0.5 gives 0.6 here and 0.9 gives the full
// 1.0 in the next test. The text shows the progress itself, 50.
TEST_F(Loader, HalfwayTheBarShowsSixTenthsAndTheTextFifty) {
  auto load = loadWithProgressByHand();
  load->progress = 0.5f;
  e.frame(kFrame);
  EXPECT_FLOAT_EQ(scene.fill->fillAmount, 0.6f);
  EXPECT_FLOAT_EQ(scene.mask->transform().localScale().x, 0.6f);
  EXPECT_FLOAT_EQ(scene.mask->transform().localScale().y, 0.7f);  // its height stays
  EXPECT_EQ(scene.percent->text, "50");
}

TEST_F(Loader, NineTenthsEndsTheBarsUpdatesButNotThePercentage) {
  auto load = loadWithProgressByHand();
  load->progress = 0.9f;
  e.frame(kFrame);
  EXPECT_FLOAT_EQ(scene.fill->fillAmount, 1.0f);
  // Progress drops back on purpose. A bar still following it would fall to about 0.4, while the
  // text is expected to move on to 30.
  load->progress = 0.3f;
  e.frame(kFrame);
  EXPECT_FLOAT_EQ(scene.fill->fillAmount, 1.0f);
  EXPECT_EQ(scene.percent->text, "30");
}

// Starts from a stopped clock and a stale \"77\". Both are checked before any frame runs, so the
// call itself has to reset them.
TEST_F(Loader, StartsFromZeroWithTheCoverFadingOutAndTimeRunning) {
  e.time().timeScale = 0.0f;
  scene.percent->text = "77";
  scene.loader->DemoSceneLoadAsync("There");
  EXPECT_EQ(scene.percent->text, "0");
  EXPECT_FLOAT_EQ(e.time().timeScale, 1.0f);
  EXPECT_TRUE(scene.loader->BlackGui->TextOut);
  EXPECT_TRUE(scene.loader->LoadingScreen->TextIn);
  // Nothing is built before the loading screen has had its second.
  steps(e, 0.5f);
  EXPECT_FALSE(scene.loader->async);
  steps(e, 1.0f);
  EXPECT_EQ(e.scenes().currentName(), "There");
}

// The three progress references are optional; the two fades stay set.
TEST_F(Loader, WithoutProgressPicturesItStillLoads) {
  scene.loader->LoadingScaleImage = nullptr;
  scene.loader->LoadingTextMaskImage = nullptr;
  scene.loader->LoadingPercentage = nullptr;
  engine::LogCapture log;
  scene.loader->DemoSceneLoadAsync("There");
  steps(e, 1.5f);
  EXPECT_EQ(e.scenes().currentName(), "There");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// One frame of 0.1 s lifts alpha from 0.5 to 0.65, a speed of 1.5 per second. A further second
// would pass 1 and then fall below 0, so the later checks prove the limits.
TEST(UIFade, MovesAlphaAtItsSpeedWithinZeroAndOne) {
  engine::Engine e;
  engine::Object& o = e.world().createObject("Group");
  menus::PLW_UIFade& fade = fadeOn(o, 0.5f);
  auto* group = o.getComponent<engine::CanvasGroup>();
  steps(e, 0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);  // neither way: it stays
  fade.FadeIn();
  e.frame(0.1f);
  EXPECT_NEAR(group->alpha, 0.65f, 1e-5f);
  steps(e, 1.0f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  fade.FadeOut();
  // Fading out must clear the other direction's flag, or both would pull on the same alpha.
  EXPECT_FALSE(fade.TextIn);
  steps(e, 1.0f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

class Splash : public ::testing::Test {
 protected:
  Splash() {
    e.scenes().add("Splash",
                   [](engine::World& w) { w.createObject("Splash").addComponent<menus::SpalshScreen>(); });
    e.scenes().add("MainMenu", [](engine::World& w) { w.createObject("Menu"); });
    e.scenes().loadNow("Splash");
    e.frame(kFrame);
  }
  engine::Engine e;
};

TEST_F(Splash, OpensTheMainMenuAfterTwoSecondsAndKeepsTheScreenAwake) {
  EXPECT_EQ(e.app().sleepTimeout, -1);
  // Together with the constructor's frame this stays just under two seconds; the 0.2 s further
  // down crosses them.
  steps(e, 1.9f);
  EXPECT_EQ(e.scenes().currentName(), "Splash");
  steps(e, 0.2f);
  EXPECT_EQ(e.scenes().currentName(), "MainMenu");
}

TEST_F(Splash, AHeldPointerSkipsAndAHeldBackKeyQuits) {
  // The pointer stays down across both frames, which are far too short for the two-second delay to
  // explain the change of scene.
  e.input().pointerDown({10, 10});
  e.frame(kFrame);
  e.frame(kFrame);
  EXPECT_EQ(e.scenes().currentName(), "MainMenu");

  e.scenes().loadNow("Splash");
  // Released before the second splash runs a frame, so that the old touch cannot skip it ahead of
  // the back key.
  e.input().pointerUp({10, 10});
  e.input().press(engine::Key::Escape);
  e.frame(kFrame);
  EXPECT_TRUE(e.quitRequested());
}

}  // namespace
