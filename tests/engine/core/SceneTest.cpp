#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct SceneFixture : ::testing::Test {
  engine::Engine e;
  SceneFixture() {
    e.scenes().add("MainMenu", [](engine::World& w) { w.createObject("Canvas"); });
    e.scenes().add("Gameplay", [](engine::World& w) { w.createObject("gameScenario"); });
  }
};

TEST_F(SceneFixture, LoadReplacesTheSceneAtTheEndOfTheFrame) {
  ASSERT_TRUE(e.scenes().loadNow("MainMenu"));
  EXPECT_EQ(e.scenes().currentName(), "MainMenu");
  EXPECT_EQ(e.scenes().currentIndex(), 0);
  auto& kept = e.world().createObject("music");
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
  load->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(load->progress, 0.0f);
  e.frame(0.02f);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_EQ(e.world().find("gameScenario"), nullptr) << "a loading scene is not there yet";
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

}  // namespace
