/*
 * Runs the headless runner in-process with `--watch` options and checks the lines it prints for
 * component fields. A small counting component keeps one number per instance and one class-wide,
 * so the first test can tell which of the two a watched name reads; the second test watches the
 * ride's own controller. Both tests put a stray number in the class-wide field before the run, so
 * they pass only if the run starts from a reset value.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "engine/core/ClassWideState.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "ride/GamePlayController.h"

namespace {

// Counts frames on its own (`trip`) and for every odometer (`total`, class-wide).
struct Odometer : engine::Component {
  static inline int total = 0;
  // Registers `total` under the component's name. The reflector below lists only `trip`, so a
  // watch on `total` can be answered only through this registration.
  static inline const engine::ClassWideState classWide{"Odometer",
                                                       {engine::ClassWideState::field("total", total)}};
  int trip = 0;
  void update() override {
    ++trip;
    ++total;
  }
  static void reflect(engine::Reflector<Odometer>& r) { r.field("trip", &Odometer::trip); }
};

std::string watchedRun(const std::vector<std::string>& args, app::EngineSetup setup) {
  auto options = app::RunnerOptions::parse(args);
  EXPECT_TRUE(options);
  // EXPECT_TRUE lets the function go on after a failure, so this return keeps empty options from
  // being dereferenced below.
  if (!options) return {};
  std::ostringstream out;
  app::HeadlessRun run(*options, std::move(setup), out);
  EXPECT_EQ(run.runAll(), 0);
  return out.str();
}

TEST(Watch, AClassWideFieldIsReadWhenTheComponentHasNoFieldOfThatName) {
  Odometer::total = 99;  // left over from an earlier run: the runner starts afresh
  const std::string printed = watchedRun(
      {"--scene", "Road", "--frames", "2", "--watch", "bike/Odometer.trip", "--watch", "bike/Odometer.total",
       "--watch", "bike/Odometer.odometer"},
      [](engine::Engine& e, engine::Window*) {
        e.scenes().add("Road", [](engine::World& w) { w.createObject("bike").addComponent<Odometer>(); });
      });
  for (const char* line : {"bike/Odometer.trip = 1\n", "bike/Odometer.total = 1\n",
                           "bike/Odometer.total = 2\n", "bike/Odometer.odometer = <no field>\n"})
    EXPECT_NE(printed.find(line), std::string::npos) << line << " in\n" << printed;
  // A run that kept the 99 would print 100 and then 101, and both contain "= 10".
  EXPECT_EQ(printed.find("= 10"), std::string::npos) << printed;
}

// The headless runner's own example: the ride's distance, class-wide in the ride's controller.
TEST(Watch, TheRidesDistancePrintsOnEveryFrame) {
  engine::LogCapture log;
  engine::Log::setEchoToStderr(false);
  ride::GamePlayController::distanceTravelled = 1234;
  const std::string printed = watchedRun(
      {"--scene", "Gameplay", "--frames", "3", "--watch",
       "gameScenario/GamePlayController.distanceTravelled"},
      [](engine::Engine& e, engine::Window* w) { app::setUpGame(e, {.headless = true, .window = w}); });
  engine::Log::setEchoToStderr(true);
  EXPECT_EQ(printed.find("<no"), std::string::npos) << printed;
  EXPECT_NE(printed.find("gameScenario/GamePlayController.distanceTravelled = 0\n"), std::string::npos)
      << printed;
}

}  // namespace
