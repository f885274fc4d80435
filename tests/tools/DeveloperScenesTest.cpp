// The developer menu and the aquarium as the game builds them: the menu opens scenes by name
// and drops the capture camera into them while the developer keys are on, and in the tank the
// hunting fish catches a prey it attacks and is done with it two seconds later.

#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/HeadlessRun.h"
#include "app/setup/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "tools/DeveloperMenu.h"
#include "tools/FishSimulator.h"
#include "tools/PreyFish.h"
#include "tools/ScreenShotScript.h"

namespace {

class DeveloperScenes : public ::testing::Test {
 protected:
  engine::LogCapture log;
  std::ostringstream out;
  std::unique_ptr<app::HeadlessRun> run;

  void open(const std::string& scene) {
    app::RunnerOptions options;
    options.scene = scene;
    run = std::make_unique<app::HeadlessRun>(
        options,
        [](engine::Engine& e, engine::Window* w) { app::setUpGame(e, {.headless = true, .window = w}); },
        out);
    ASSERT_TRUE(run->begin());
    run->step();
  }
  engine::World& world() { return run->engine().world(); }
  void steps(int n) {
    for (int i = 0; i < n; ++i) run->step();
  }
};

TEST_F(DeveloperScenes, TheMenuOpensAScenWithTheCaptureCameraWhileTheDeveloperKeysAreOn) {
  for (bool keys : {true, false}) {
    open(tools::DeveloperMenu::kSceneName);
    auto* menu = world().findObjectOfType<tools::DeveloperMenu>();
    ASSERT_TRUE(menu);
    menu->SetDevKeys(keys);
    menu->OpenScene("MainMenu");
    steps(3);
    EXPECT_EQ(run->engine().scenes().currentName(), "MainMenu");
    EXPECT_EQ(world().findObjectOfType<tools::ScreenShotScript>() != nullptr, keys) << "keys " << keys;
    EXPECT_FALSE(world().findObjectOfType<tools::DeveloperMenu>());  // gone once its work is done
  }
}

TEST_F(DeveloperScenes, AnUnknownSceneKeepsTheMenuOpen) {
  open(tools::DeveloperMenu::kSceneName);
  world().findObjectOfType<tools::DeveloperMenu>()->OpenScene("NoSuchScene");
  steps(2);
  EXPECT_EQ(run->engine().scenes().currentName(), tools::DeveloperMenu::kSceneName);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "NoSuchScene"));
}

TEST_F(DeveloperScenes, TheFishEatsAPreyItAttacksAndIsDoneWithItTwoSecondsLater) {
  open("Aquarium");
  engine::Object* fishObject = world().find("Fish");
  ASSERT_TRUE(fishObject);
  auto* fish = fishObject->getComponent<tools::FishSimulator>();
  auto* prey = world().findObjectOfType<tools::PreyFish>();
  ASSERT_TRUE(fish && prey);
  engine::Object* attackButton = world().find("Canvas/AttackButton");
  ASSERT_TRUE(attackButton && attackButton->activeSelf());

  // The prey swims into the open mouth.
  prey->centre = fish->MouthJoint->transform().position();
  prey->radius = 0.0f;
  fishObject->sendMessage("ManualAttackButtonPressed");
  steps(2);
  EXPECT_TRUE(prey->caught());
  EXPECT_EQ(fish->AttackedPrey.get(), &prey->object());
  EXPECT_TRUE(prey->object().transform().isChildOf(fish->MouthJoint->transform()));
  EXPECT_FALSE(attackButton->activeSelf());

  steps(2 * 60 + 5);
  EXPECT_FALSE(fish->AttackedPrey);
  EXPECT_EQ(world().findObjectsOfType<tools::PreyFish>().size(), 4u);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
