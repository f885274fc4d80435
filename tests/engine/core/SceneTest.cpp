/*
 * Loads registered scenes in three ways: queued until the frame ends, at once, and asynchronously
 * with progress. The fixture registers two plain scenes and one built in steps, whose second step
 * can be made to throw. An asynchronous build stays invisible to world lookups until it is
 * activated, and progress stops at 0.9 while activation is held back. The old scene's objects go
 * when the new one takes over, except those marked to be kept.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Engine.h"

namespace {

struct SceneFixture : ::testing::Test {
  engine::Engine e;
  SceneFixture() {
    e.scenes().add("MainMenu", [](engine::World& w) { w.createObject("Canvas"); });
    e.scenes().add("Gameplay", [](engine::World& w) { w.createObject("gameScenario"); });
    // Three steps; the second fails when asked to, and the third parents onto the first.
    e.scenes().addInSteps("Ride", [this] {
      return engine::SceneSteps{
          [](engine::World& w) { w.createObject("road"); },
          [this](engine::World& w) {
            w.createObject("traffic");
            // The flag is read when the step runs, not when the scene is registered, so a test can
            // set it after the fixture is built.
            if (failSecondStep) throw std::runtime_error("no traffic models");
          },
          [](engine::World& w) { w.createObject("hud", &w.find("road")->transform()); },
      };
    });
  }
  bool failSecondStep = false;
};

TEST_F(SceneFixture, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  ASSERT_TRUE(e.scenes().loadNow("MainMenu"));
  EXPECT_EQ(e.scenes().currentName(), "MainMenu");
  // Indices follow the order of registration: MainMenu is 0 and Gameplay is 1.
  EXPECT_EQ(e.scenes().currentIndex(), 0);
  auto& kept = e.world().createObject("music");
  // Without this mark the object would go with the old scene, as Canvas does.
  e.world().keepAcrossLoads(kept);

  EXPECT_TRUE(e.scenes().load("Gameplay"));
  EXPECT_NE(e.world().find("Canvas"), nullptr) << "nothing changes before the frame ends";
  e.frame(0.02f);
  EXPECT_EQ(e.scenes().currentName(), "Gameplay");
  EXPECT_EQ(e.scenes().currentIndex(), 1);
  EXPECT_EQ(e.world().find("Canvas"), nullptr);
  EXPECT_NE(e.world().find("gameScenario"), nullptr);
  EXPECT_NE(e.world().find("music"), nullptr);
}

TEST_F(SceneFixture, UnknownNameLogsAndStays) {
  ASSERT_TRUE(e.scenes().loadNow("MainMenu"));
  engine::LogCapture log;
  EXPECT_FALSE(e.scenes().load("Garage"));
  // A refused asynchronous load returns null, so a caller must check the handle before using it.
  EXPECT_EQ(e.scenes().loadAsync(""), nullptr);
  e.frame(0.02f);
  EXPECT_EQ(e.scenes().currentName(), "MainMenu");
  EXPECT_NE(e.world().find("Canvas"), nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "\"Garage\""));
}

TEST_F(SceneFixture, AsyncLoadRisesToPointNineThenActivates) {
  ASSERT_TRUE(e.scenes().loadNow("MainMenu"));
  auto load = e.scenes().loadAsync("Gameplay");
  ASSERT_NE(load, nullptr);
  // Holds the finished scene back, so the state at 0.9 can be observed for more than one frame.
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress, 0.0f);
  e.frame(0.02f);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(e.world().find("gameScenario"), nullptr) << "a loading scene is not there yet";
  // A second frame with activation held must change nothing.
  e.frame(0.02f);
  EXPECT_FALSE(load->isDone);
  EXPECT_EQ(e.scenes().currentName(), "MainMenu");
  load->allowSceneActivation = true;
  e.frame(0.02f);
  EXPECT_TRUE(load->isDone);
  EXPECT_FLOAT_EQ(load->progress, 1.0f);
  EXPECT_EQ(e.scenes().currentName(), "Gameplay");
  EXPECT_NE(e.world().find("gameScenario"), nullptr);
  EXPECT_EQ(e.world().find("Canvas"), nullptr);
}

TEST_F(SceneFixture, AStepwiseSceneBuildsAStepAFrameAsynchronouslyAndAtOnceWhenLoadedNow) {
  ASSERT_TRUE(e.scenes().loadNow("MainMenu"));
  auto load = e.scenes().loadAsync("Ride");
  ASSERT_NE(load, nullptr);
  load->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 3; ++i) {
    e.frame(0.02f);
    progress.push_back(load->progress);
    EXPECT_EQ(e.world().find("road"), nullptr) << "a loading scene is not there yet";
  }
  // The three steps share the 0.9 of loading equally, 0.3 for each frame; the last 0.1 comes with
  // activation.
  EXPECT_FLOAT_EQ(progress[0], 0.3f);
  EXPECT_FLOAT_EQ(progress[1], 0.6f);
  EXPECT_FLOAT_EQ(progress[2], 0.9f);
  load->allowSceneActivation = true;
  e.frame(0.02f);
  EXPECT_TRUE(load->isDone);
  ASSERT_NE(e.world().find("road/hud"), nullptr);
  EXPECT_NE(e.world().find("traffic"), nullptr);

  // No frame is run after this call, so all three steps must have finished inside it.
  ASSERT_TRUE(e.scenes().loadNow("Ride"));
  EXPECT_NE(e.world().find("road/hud"), nullptr) << "built whole, at once";
}

TEST_F(SceneFixture, AFailedStepLogsAndEndsTheBuildWithTheStepsBefore) {
  ASSERT_TRUE(e.scenes().loadNow("MainMenu"));
  failSecondStep = true;
  engine::LogCapture log;
  auto load = e.scenes().loadAsync("Ride");
  ASSERT_NE(load, nullptr);
  // The first frame builds the road and the second throws. Progress then jumps to 0.9 instead of
  // 0.6, because no further step will run.
  e.frame(0.02f);
  e.frame(0.02f);
  EXPECT_FLOAT_EQ(load->progress, 0.9f) << "the failed step ends the build";
  e.frame(0.02f);
  EXPECT_TRUE(load->isDone);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "no traffic models"));
  // The road from the first step survives and the scene still activates.
  EXPECT_NE(e.world().find("road"), nullptr);
  // The hud is looked for both as a root and under the road, since the third step must not have
  // run at all.
  EXPECT_EQ(e.world().find("hud"), nullptr);
  EXPECT_EQ(e.world().find("road/hud"), nullptr);
}

}  // namespace
