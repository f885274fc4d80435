#pragma once
// The stunt park run headless by script, one frame of 1/60 s at a time, for the rides of the
// physics bicycle.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "app/runner/HeadlessRun.h"
#include "app/runner/ScriptedInput.h"
#include "app/setup/GameSetup.h"
#include "bicycle/bicycle_code.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace app::test {

// Degrees away from level, either way, for an Euler angle in 0..360.
inline float tilt(float degrees) { return std::fabs(degrees > 180.0f ? degrees - 360.0f : degrees); }

class StuntParkRide : public ::testing::Test {
 protected:
  engine::LogCapture log;
  std::ostringstream out;
  std::unique_ptr<app::HeadlessRun> run;
  app::ScriptedInput script;
  bicycle::bicycle_code* bike = nullptr;

  void begin(const std::string& input) {
    engine::Log::setEchoToStderr(false);
    app::RunnerOptions options;
    options.scene = "StuntPark";
    options.dt = 1.0 / 60.0;
    run = std::make_unique<app::HeadlessRun>(
        options,
        [](engine::Engine& e, engine::Window* w) { app::setUpGame(e, {.headless = true, .window = w}); },
        out);
    ASSERT_TRUE(run->begin());
    script = app::ScriptedInput::parse(input);
    engine::Object* o = run->engine().world().find("rigid_bike");
    ASSERT_NE(o, nullptr);
    bike = o->getComponent<bicycle::bicycle_code>();
    ASSERT_NE(bike, nullptr);
  }
  double now() { return run->engine().time().unscaledTime; }
  // Runs up to `seconds` of game time since the start.
  void until(double seconds) {
    while (now() < seconds - 1e-6) {
      script.apply(run->engine().input(), now());
      run->step();
    }
  }
  ~StuntParkRide() override { engine::Log::setEchoToStderr(true); }
};

}  // namespace app::test
