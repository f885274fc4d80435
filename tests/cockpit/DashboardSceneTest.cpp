// The dashboard in the real "Gameplay" scene: hidden in the chase view, shown in the handlebar
// view, and its seven switches reached by keys 1 to 7 through their bound operations.

#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "cockpit/DashBoardController.h"
#include "engine/core/Log.h"
#include "ride/BIKECamera.h"
#include "ride/GamePlayController.h"
#include "ride/playerBIKEControl.h"

namespace {

// Runs the game headless in the "Gameplay" scene and checks the dashboard from outside. Ten frames
// pass before the ride objects are looked up, then ChangeCamera switches to the handlebar view and
// back, with a frame after each switch before visibility is read. In between, a scripted key
// sequence is fed in one frame at a time, and both the dashboard's flags and the bicycle's lamps
// are compared with the expected end state.
TEST(DashboardScene, TheHandlebarViewShowsItAndTheKeysPressEverySwitch) {
  engine::LogCapture log;
  app::RunnerOptions options;
  options.scene = "Gameplay";
  options.dt = 1.0 / 60.0;
  std::ostringstream out;
  app::HeadlessRun run(
      options,
      [](engine::Engine& e, engine::Window* w) { app::setUpGame(e, {.headless = true, .window = w}); }, out);
  ASSERT_TRUE(run.begin());
  for (int i = 0; i < 10; ++i) run.step();
  engine::World& world = run.engine().world();
  auto* ride = world.findObjectOfType<ride::GamePlayController>();
  ASSERT_TRUE(ride && ride->DashBoard && ride->playerBikeScript);
  ASSERT_TRUE(ride::BIKECamera::Static);
  EXPECT_EQ(ride::BIKECamera::Static->dashBoad, ride->DashBoard.get());
  EXPECT_FALSE(ride->DashBoard->activeSelf());

  ride::BIKECamera::Static->ChangeCamera();  // the handlebar view
  run.step();
  EXPECT_TRUE(ride->DashBoard->activeInHierarchy());
  auto* dash = ride->DashBoard->getComponent<cockpit::DashBoardController>();
  ASSERT_TRUE(dash);

  // A/C, wipers, left, hazards, right (locked by the hazards), music, lights.
  std::ostringstream script;
  // Key n goes down at 0.1 * n seconds and up 0.05 later, so key 7 is released at 0.75, inside the
  // 60 frames of 1/60 s below.
  for (int key = 1; key <= 7; ++key)
    script << 0.1 * key << " key_down " << key << "\n" << 0.1 * key + 0.05 << " key_up " << key << "\n";
  auto input = app::ScriptedInput::parse(script.str());
  // Script times count from zero but the engine clock has already advanced, so this start time is
  // subtracted before each apply.
  const double from = run.engine().time().unscaledTime;
  for (int i = 0; i < 60; ++i) {
    input.apply(run.engine().input(), run.engine().time().unscaledTime - from);
    run.step();
  }
  EXPECT_TRUE(dash->isAcOn && dash->isWiperEnable && dash->isParkingLightsOn && dash->isMusicOn &&
              dash->isHeadLight);
  EXPECT_FALSE(dash->isLInd || dash->isRInd);
  const ride::playerBIKEControl& bike = *ride->playerBikeScript;
  EXPECT_TRUE(bike.leftIndicator && bike.leftIndicator->activeSelf());
  EXPECT_TRUE(bike.rightIndicator && bike.rightIndicator->activeSelf());
  EXPECT_TRUE(bike.headLights && bike.headLights->activeSelf());
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);

  ride::BIKECamera::Static->ChangeCamera();
  run.step();
  EXPECT_FALSE(ride->DashBoard->activeSelf());
}

}  // namespace
