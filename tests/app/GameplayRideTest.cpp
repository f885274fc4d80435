/*
 * Rides the real gameplay scene without a display, driven by a written input script at a fixed 60
 * steps a second. One helper writes the script, and another plays it through a headless run and
 * gathers the figures the tests compare. They cover a long ride's errors and object count, the
 * repeatability of a seed, and the sharing of pictures between two loads of the scene.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "ride/GamePlayController.h"
#include "ride/playerBIKEControl.h"

namespace {

// Throttle held all the way, the tilt wandering from side to side.
std::string wanderingRide(double seconds) {
  std::ostringstream script;
  script << "0 key_down W\n";
  // Tilt lines start at second 1 and come every 1.5 seconds, so a 20-second ride gets 13 of them.
  for (double t = 1.0; t < seconds; t += 1.5)
    script << t << " tilt " << (static_cast<int>(t) % 3 - 1) * 0.6 << "\n";
  return script.str();
}

struct RideResult {
  int distance = 0;
  float carSpeed = 0.0f;
  int coins = 0;
  std::size_t peakObjects = 0;
  std::size_t endObjects = 0;
  int errors = 0;
};

// Plays one whole ride and returns its figures. If the run cannot begin, the result keeps its
// zeros, which the distance check in the long ride does not accept.
RideResult ride(unsigned long long seed, double seconds) {
  // Created before the run, so errors logged while the scene is being built are counted along with
  // those of the ride.
  engine::LogCapture log;
  engine::Log::setEchoToStderr(false);
  app::RunnerOptions options;
  options.scene = "Gameplay";
  options.seed = seed;
  options.dt = 1.0 / 60.0;
  std::ostringstream out;
  app::HeadlessRun run(
      options,
      [](engine::Engine& e, engine::Window* w) { app::setUpGame(e, {.headless = true, .window = w}); }, out);
  RideResult r;
  if (!run.begin()) return r;
  auto script = app::ScriptedInput::parse(wanderingRide(seconds));
  const long long frames = static_cast<long long>(seconds * 60.0);
  for (long long i = 0; i < frames; ++i) {
    // Input is applied before the step, so a line that has come due acts on that very frame.
    script.apply(run.engine().input(), run.engine().time().unscaledTime);
    run.step();
    // Measured after each step, because a brief swell in the middle of the ride would not show in
    // the final count.
    r.peakObjects = std::max(r.peakObjects, run.engine().world().objectCount());
  }
  auto* controller = run.engine().world().findObjectOfType<ride::GamePlayController>();
  r.distance = ride::GamePlayController::distanceTravelled;
  // Distance and coins are static and can be read without a controller, but the speed needs the
  // bicycle, and -1 marks that it was not found.
  r.carSpeed = controller && controller->playerBikeScript ? controller->playerBikeScript->carSpeed : -1.0f;
  r.coins = ride::GamePlayController::collectedCoinsCounts;
  r.endObjects = run.engine().world().objectCount();
  r.errors = log.count(engine::LogLevel::Error);
  engine::Log::setEchoToStderr(true);
  return r;
}

TEST(GameplayRide, TheRunnerRidesTheRealSceneWithoutErrorsAndItStaysBounded) {
  const RideResult r = ride(7, 90.0);
  RecordProperty("peak_objects", static_cast<int>(r.peakObjects));
  std::printf("ride: distance %d, coins %d, speed %.2f, objects peak %zu end %zu\n", r.distance, r.coins,
              r.carSpeed, r.peakObjects, r.endObjects);
  EXPECT_EQ(r.errors, 0);
  EXPECT_GT(r.distance, 0);
  // Everything placed removes itself: the world never grows far past the scene as built.
  EXPECT_LT(r.peakObjects, 6000u);
  EXPECT_LT(r.endObjects, r.peakObjects + 1);
}

TEST(GameplayRide, TheSameSeedRidesTheSameRide) {
  // Each call builds its own engine from the same seed, script and step length, so the two rides
  // should agree to the last object.
  const RideResult a = ride(3, 20.0);
  const RideResult b = ride(3, 20.0);
  EXPECT_EQ(a.distance, b.distance);
  EXPECT_EQ(a.coins, b.coins);
  EXPECT_FLOAT_EQ(a.carSpeed, b.carSpeed);
  EXPECT_EQ(a.endObjects, b.endObjects);
}

// A ride started again shows the pictures drawn for the first one: they are drawn once per
// run, and the renderer has nothing new to upload.
TEST(GameplayRide, ARideStartedAgainSharesTheFirstRidesPictures) {
  engine::Engine e({.seed = 3});
  app::setUpGame(e, {.headless = true});
  // Gives null when the object or its image is missing. Inactive objects are searched too, so a
  // hidden one is still found.
  auto sprite = [&e](const char* name) -> std::shared_ptr<engine::Texture> {
    engine::Object* o = e.world().findIncludingInactive(name);
    auto* image = o ? o->getComponent<engine::Image>() : nullptr;
    return image ? image->sprite : nullptr;
  };
  ASSERT_TRUE(e.scenes().loadNow("Gameplay"));
  // Holding these pointers keeps the first textures alive through the second load. A new texture
  // therefore cannot reuse an old address, and equal pointers below really mean the same picture.
  const auto console = sprite("Console"), shield = sprite("WindShield");
  ASSERT_NE(console, nullptr);
  ASSERT_NE(shield, nullptr);
  ASSERT_TRUE(e.scenes().loadNow("Gameplay"));
  EXPECT_EQ(sprite("Console"), console);
  EXPECT_EQ(sprite("WindShield"), shield);
}

}  // namespace
