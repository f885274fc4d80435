// The screenshot tools on real frames drawn offscreen into a small window: numbered pictures,
// both passes of one F press, the recording's fixed step and its pause, the portrait picture,
// and safe, never-overwriting file names.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "core/StoreKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/SettingsService.h"
#include "tests/support/TempFolder.h"
#include "tools/ScreenShotScript.h"
#include "tools/ScreenshotFolder.h"
#include "tools/takeScreenShot.h"

namespace {

using engine::Key;
namespace fs = std::filesystem;

// Engine, window and a main camera for real drawing, with a temporary folder as the engine's data
// folder, so the pictures land in its "Screenshots" subfolder and vanish with the test.
class Screenshots : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;
  testing_support::TempFolder data;
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> e;
  tools::ScreenShotScript* shots = nullptr;

  void SetUp() override {
    // SDL reads its video driver from the environment, so this has to come before the window is
    // opened. With no display set and the offscreen driver forced, the tests also run on a machine
    // without a screen.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = engine::Window::open({.width = kWidth, .height = kHeight, .offscreen = true});
    ASSERT_NE(window, nullptr);
    e = std::make_unique<engine::Engine>(engine::EngineConfig{.dataDir = data.path().string()});
    engine::SettingsService::install(*e);
    e->addSystem(std::make_unique<engine::RenderSystem>(*e, window.get()));
    e->input().setScreenSize(kWidth, kHeight);
    e->world().createObject("MainCamera").addComponent<engine::Camera>();
  }
  void TearDown() override {
    // The engine goes first, because its render system was given a pointer to the window.
    e.reset();
    window.reset();
  }
  engine::SettingsStore& store() { return engine::SettingsService::of(*e); }
  void addCaptureCamera() {
    shots = e->world().createObject("CaptureCamera").addComponent<tools::ScreenShotScript>();
    shots->resolutionX = 1;
    e->frame(0.001f);  // starts it (no physics step)
  }
  // Runs two frames, one that sees the key down and one that sees it released. The default of
  // 0.001 s is meant to be too short for a physics step, so only the per-frame pass sees the key.
  void tap(Key key, float seconds = 0.001f) {
    e->input().press(key);
    e->frame(seconds);
    e->input().release(key);
    e->frame(seconds);
  }
  bool saved(const std::string& name) const { return fs::exists(data.path() / "Screenshots" / name); }
  int pictures() const {
    int n = 0;
    // Iterating over a folder that does not exist would throw, so before the first picture the
    // count is simply 0.
    if (fs::exists(data.path() / "Screenshots"))
      for ([[maybe_unused]] const auto& f : fs::directory_iterator(data.path() / "Screenshots")) ++n;
    return n;
  }
};

TEST_F(Screenshots, FNumbersTheNextPictureAfterTheStoredOne) {
  // The store holds the number last used: 6 makes the next picture "Image 7.png", and 7 is stored.
  store().setInt(core::StoreKeys::ImageName, 6);
  addCaptureCamera();
  tap(Key::F);
  EXPECT_TRUE(saved("Image 7.png"));
  EXPECT_EQ(store().getInt(core::StoreKeys::ImageName), 7);
  EXPECT_EQ(pictures(), 1);
}

TEST_F(Screenshots, OneFPressInAFrameWithAPhysicsStepGivesAPictureFromEachPass) {
  addCaptureCamera();
  e->input().press(Key::F);
  e->frame(0.001f);
  e->input().release(Key::F);
  e->frame(engine::Time::kFixedStep);  // exactly one physics step in the release frame
  EXPECT_TRUE(saved("Image 1.png"));
  EXPECT_TRUE(saved("Image 2.png"));
  // Nothing was stored at the start, so the two passes take numbers 1 and 2 and the last one is
  // kept.
  EXPECT_EQ(store().getInt(core::StoreKeys::ImageName), 2);
}

TEST_F(Screenshots, RecordingStepsGameTimeByOnePictureAFrameWhateverTheFrameTook) {
  addCaptureCamera();
  tap(Key::I);
  ASSERT_TRUE(shots->TakingScreenShots);
  // Counted after the tap, whose own frames may already have taken pictures.
  const int before = pictures();
  const float start = e->time().time;
  // Frames that really took very different times.
  for (float real : {0.3f, 0.001f, 0.05f, 0.2f}) e->frame(real);
  // Four frames at 12 pictures a second are 4 / 12 = 0.333 s of game time, although the real times
  // add up to 0.551 s.
  EXPECT_NEAR(e->time().time - start, 4.0f / 12.0f, 1e-5f);
  EXPECT_EQ(pictures() - before, 4);

  // Paused: game time stands and no picture is taken; one press of P resumes.
  tap(Key::P);
  // Read again after the tap for the same reason: the frames around the key press are left out of
  // the comparison.
  const int paused = pictures();
  const float pausedAt = e->time().time;
  for (int i = 0; i < 3; ++i) e->frame(0.1f);
  EXPECT_EQ(pictures(), paused);
  EXPECT_FLOAT_EQ(e->time().time, pausedAt);
  tap(Key::P);
  const int resumed = pictures();
  e->frame(0.1f);
  EXPECT_EQ(pictures(), resumed + 1);

  // O ends the recording: the clock runs on real time again and pictures stop.
  tap(Key::O);
  EXPECT_FALSE(shots->TakingScreenShots);
  const int stopped = pictures();
  const float at = e->time().time;
  e->frame(0.05f);
  EXPECT_NEAR(e->time().time - at, 0.05f, 1e-6f);
  EXPECT_EQ(pictures(), stopped);
}

TEST_F(Screenshots, TheCameraFliesInItsOwnAxesZoomsOnTheWheelAndLooksWithinThePitchLimits) {
  addCaptureCamera();
  shots->AllowMovement = true;
  engine::Transform& camera = shots->transform();
  // Turned by 90 degrees so that the camera's own forward differs from the world's; flying along
  // fixed world axes would not move it along x.
  camera.setEulerAngles({0, 90, 0});  // looking along +x
  camera.setPosition({0, 0, 0});
  e->input().press(Key::W);
  // 10 * 0.05 s * 20 m/s = 10 m.
  for (int i = 0; i < 10; ++i) e->frame(0.05f);  // half a second at 20 m/s
  e->input().release(Key::W);
  e->frame(0.001f);
  EXPECT_NEAR(camera.position().x, 10.0f, 0.05f);

  const float before = camera.position().x;
  e->input().scroll({0, 1});  // one notch reads 0.1 on the wheel axis: 0.1 × ZoomSpeed metres
  e->frame(0.001f);
  // 0.1 on the wheel axis moves the camera one metre, which means a ZoomSpeed of 10.
  EXPECT_NEAR(camera.position().x - before, 1.0f, 1e-3f);
  EXPECT_NEAR(shots->ZoomAmount, 0.1f, 1e-6f);

  // Gives the pointer a known place first, so the next move is purely vertical, from 60 to 2000
  // with x unchanged.
  e->input().pointerMove({80, 60});
  e->frame(0.001f);
  e->input().pointerMove({80, 2000});  // far up: the pitch stops at its limit
  e->frame(0.001f);
  EXPECT_FLOAT_EQ(shots->rotationY, shots->maximumY);
  // Looking up is a negative pitch, and -60 reads as 360 - 60 = 300.
  EXPECT_NEAR(camera.localEulerAngles().x, 300.0f, 0.01f);  // −60°, read in 0..360
}

TEST_F(Screenshots, TheCursorIsLockedAsTheCameraSaysAndFreedWhenItGoes) {
  addCaptureCamera();
  shots->LockCurser = true;
  // A whole physics step, unlike the short frames elsewhere, so that the physics pass runs before
  // the lock is checked.
  e->frame(engine::Time::kFixedStep);
  EXPECT_TRUE(e->input().cursorLockWanted());
  shots->setEnabled(false);
  // No frame runs in between: switching the component off must free the cursor at once.
  EXPECT_FALSE(e->input().cursorLockWanted());
}

TEST_F(Screenshots, GTakesThePortraitPictureNamedAfterTheSizeSeenAndCountsUp) {
  e->world().createObject("Portrait").addComponent<tools::takeScreenShot>();
  store().setInt(core::StoreKeys::Number, 3);
  tap(Key::G);
  // The name has the size the window had when G was pressed, 160 by 120, although the window ends
  // up in the portrait size. The stored 3 is used as it is and then raised to 4, whereas F raises
  // its number first.
  EXPECT_TRUE(saved("ScreenShot-160X120-3.png"));
  EXPECT_EQ(store().getInt(core::StoreKeys::Number), 4);
  EXPECT_EQ(window->width(), tools::takeScreenShot::kPortraitWidth);
  EXPECT_EQ(window->height(), tools::takeScreenShot::kPortraitHeight);
}

TEST_F(Screenshots, APictureNeverReplacesAnExistingFile) {
  addCaptureCamera();
  // An output stream does not create folders, so the folder has to be there before the file is
  // written.
  fs::create_directories(data.path() / "Screenshots");
  { std::ofstream(data.path() / "Screenshots" / "Image 1.png") << "kept"; }
  // With nothing stored the next name would be "Image 1.png", which is taken, so the picture gets
  // " (2)" and the old file keeps its text.
  tap(Key::F);
  EXPECT_TRUE(saved("Image 1 (2).png"));
  std::ifstream kept(data.path() / "Screenshots" / "Image 1.png");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
}

TEST(ScreenshotNames, AreCleanedToPlainFileNames) {
  // Separators, wildcards and control characters become "_", and leading dots are dropped.
  // "../../etc/passwd" thus turns into ".._.._etc_passwd" and then "_.._etc_passwd". "..." has
  // nothing left after that and, like an empty name, becomes "Screenshot".
  const struct {
    const char* given;
    const char* clean;
  } cases[] = {{"Image 7.png", "Image 7.png"},
               {"../../etc/passwd", "_.._etc_passwd"},
               {"a/b\\c:d*?.png", "a_b_c_d__.png"},
               {"...", "Screenshot"},
               {"", "Screenshot"},
               {"tab\there.png", "tab_here.png"}};
  for (const auto& c : cases) EXPECT_EQ(tools::sanitisedFileName(c.given), c.clean) << c.given;
}

}  // namespace
