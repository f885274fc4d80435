#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/HeadlessRun.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"

namespace {

// A stand-in rider: moves forward while W is held and logs when it passes 1 m.
struct Rider : engine::Component {
  float distance = 0.0f;
  bool announced = false;
  int coins = 0;
  void update() override {
    if (input().getKey(engine::Key::W)) distance += 2.0f * time().deltaTime;
    if (distance > 1.0f && !announced) {
      announced = true;
      engine::Log::info("passed one metre");
    }
  }
  void AddCoin() { ++coins; }
  static void reflect(engine::Reflector<Rider>& r) {
    r.field("distance", &Rider::distance).field("coins", &Rider::coins).operation("AddCoin", &Rider::AddCoin);
  }
};

void setUp(engine::Engine& e, engine::Window*) {
  e.scenes().add("Track", [](engine::World& w) {
    auto& road = w.createObject("road");
    auto& rider = w.createObject("rider", &road.transform());
    rider.addComponent<Rider>()->invokeRepeating("AddCoin", 0.5f, 0.5f);
  });
}

std::filesystem::path tempFile(const char* name) {
  return std::filesystem::temp_directory_path() / (std::string("runner_") + std::to_string(::getpid()) + name);
}

TEST(HeadlessRun, ScriptedInputDrivesTheSceneAndWatchesPrintValues) {
  const auto inputPath = tempFile(".input");
  const auto tracePath = tempFile(".trace");
  std::ofstream(inputPath) << "0.0 key_down W\n0.75 key_up W\n";

  auto options = app::RunnerOptions::parse({"--scene", "Track", "--seconds", "2", "--dt", "0.05",
                                               "--input", inputPath.string(), "--trace", tracePath.string(),
                                               "--watch", "road/rider/Rider.distance", "--watch-every", "1"});
  ASSERT_TRUE(options);
  std::ostringstream out;
  {
    app::HeadlessRun run(*options, setUp, out);
    EXPECT_EQ(run.runAll(), 0);
    EXPECT_EQ(run.framesRun(), 40);
    auto* rider = run.engine().world().find("road/rider")->getComponent<Rider>();
    EXPECT_NEAR(rider->distance, 1.5f, 0.11f);
    EXPECT_EQ(rider->coins, 4);
  }
  const std::string printed = out.str();
  EXPECT_NE(printed.find("road/rider/Rider.distance = 0.1"), std::string::npos) << printed;
  EXPECT_NE(printed.find("road/rider/Rider.distance = 1.5"), std::string::npos) << printed;

  std::ifstream trace(tracePath);
  std::stringstream traced;
  traced << trace.rdbuf();
  EXPECT_NE(traced.str().find(" log passed one metre"), std::string::npos) << traced.str();
  std::filesystem::remove(inputPath);
  std::filesystem::remove(tracePath);
}

TEST(HeadlessRun, BadOptionsAndUnknownScenesFailCleanly) {
  engine::LogCapture log;
  EXPECT_FALSE(app::RunnerOptions::parse({"--frames", "ten", "--scene", "Track"}));
  EXPECT_FALSE(app::RunnerOptions::parse({"--seconds", "3"}));
  EXPECT_FALSE(app::RunnerOptions::parse({"--scene"}));
  EXPECT_FALSE(app::RunnerOptions::parse({"--scene", "Track", "--bogus"}));
  auto options = app::RunnerOptions::parse({"--scene", "Garage", "--frames", "3"});
  ASSERT_TRUE(options);
  std::ostringstream out;
  app::HeadlessRun run(*options, setUp, out);
  EXPECT_EQ(run.runAll(), 1);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"Garage\""));
}

TEST(HeadlessRun, SetStoresTypedValuesBeforeTheSceneOpens) {
  auto options = app::RunnerOptions::parse({"--scene", "Track", "--frames", "1", "--set", "SelectedOptionNum=2",
                                               "--set", "Volume=0.5", "--set", "PlayerName=Ana=B", "--set", "Empty="});
  ASSERT_TRUE(options);
  std::ostringstream out;
  app::HeadlessRun run(*options, [](engine::Engine& e, engine::Window* w) {
    e.addSystem(std::make_unique<engine::SettingsService>(engine::SettingsStore()));
    setUp(e, w);
  }, out);
  ASSERT_EQ(run.runAll(), 0);
  const engine::SettingsStore& store = engine::SettingsService::of(run.engine());
  EXPECT_EQ(store.getInt("SelectedOptionNum"), 2);
  EXPECT_FLOAT_EQ(store.getFloat("Volume"), 0.5f);
  EXPECT_EQ(store.getString("PlayerName"), "Ana=B");
  EXPECT_TRUE(store.hasKey("Empty"));

  engine::LogCapture log;
  EXPECT_FALSE(app::RunnerOptions::parse({"--scene", "Track", "--set", "=3"}));
  auto storeless = app::RunnerOptions::parse({"--scene", "Track", "--frames", "1", "--set", "A=1"});
  app::HeadlessRun without(*storeless, setUp, out);
  EXPECT_EQ(without.runAll(), 1);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no settings store"));
}

TEST(HeadlessRun, SameSeedSameRun) {
  auto once = [] {
    engine::Engine e({.seed = 99});
    float sum = 0;
    for (int i = 0; i < 100; ++i) sum += e.random().range(0.0f, 1.0f) * static_cast<float>(e.random().range(0, 7));
    return sum;
  };
  EXPECT_EQ(once(), once());
}

}  // namespace
