// The weather in the real "Gameplay" scene: riding in rain through the first tunnel switches
// the rain off at its mouth and on again behind it, and the chosen environment's sun flashes.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/store/SettingsService.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(WeatherRide, RainStopsInTheTunnelAndTheSunFlashes) {
  const testing_support::TempFolder dir;  // its own, so two test runs at once keep apart
  engine::LogCapture log;
  engine::Log::setEchoToStderr(false);
  app::RunnerOptions options;
  options.scene = "Gameplay";
  options.seed = 5;
  options.dataDir = dir.path().string();
  std::ostringstream out;
  app::HeadlessRun run(
      options,
      [](engine::Engine& e, engine::Window* w) { app::setUpGame(e, {.headless = true, .window = w}); }, out);
  ASSERT_TRUE(run.begin());
  engine::SettingsService::of(run.engine()).setInt(core::StoreKeys::SelectedOptionNum, 2);
  engine::Object* camera = run.engine().world().find("MainCamera");
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(camera->transform().find("MainCameraRain"), nullptr);
  engine::Object* rain = &camera->transform().find("MainCameraRain")->object();

  auto throttle = app::ScriptedInput::parse("0 key_down W\n");
  std::vector<bool> rainChanges;  // each change of the camera's rain, in order
  bool wasRaining = false;
  float brightest = 0.0f;
  for (int frame = 0; frame < 60 * 25; ++frame) {
    throttle.apply(run.engine().input(), run.engine().time().unscaledTime);
    run.step();
    if (rain->activeSelf() != wasRaining) rainChanges.push_back(wasRaining = rain->activeSelf());
    for (engine::Light* l : run.engine().world().findObjectsOfType<engine::Light>())
      if (l->type == engine::LightType::Directional) brightest = std::max(brightest, l->intensity);
  }
  engine::Log::setEchoToStderr(true);
  EXPECT_TRUE(log.contains("son2"));
  EXPECT_TRUE(log.contains("stop....... ")) << "the bicycle reached the first tunnel";
  EXPECT_EQ(rainChanges, (std::vector<bool>{true, false, true}))
      << "on at the start, off in the tunnel, on behind it";
  EXPECT_FLOAT_EQ(brightest, 2.0f) << "lightning";
  for (const auto& line : log.lines())
    if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
}

}  // namespace
