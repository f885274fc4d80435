/*
 * Plays two launches of the whole game over one settings folder. The first run leaves a launch
 * count of five behind; the second counts the sixth, opens the main menu and waits for the rating
 * dialogue. The test then checks the dialogue's type, texts and slowed time, presses Later, and
 * expects the dialogue gone and the counters rewritten. Class-wide state outlives a GameRun, so it
 * is reset before each run and at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/RatingDialogueHandler.h"
#include "engine/core/ClassWideState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/menus/MenuTestRun.h"

namespace {

using menus::test::GameRun;

engine::Object* ratingRequest(GameRun& run) { return run.find("RatingDialogue(Clone)"); }

// The sixth launch asks for a rating; the request waits for the main menu, shows there in the
// game's own dialogue, and the answer gives the menu its speed back.
TEST(MainMenuNotices, TheSixthLaunchShowsTheRatingRequestOnTheMenu) {
  testing_support::TempFolder folder;
  engine::ClassWideState::resetAll();
  {
    // The inner block ends this game before the second one opens the same folder.
    GameRun first(folder.path().string());
    first.store().setInt("LaunchedCount", 5);
  }
  engine::ClassWideState::resetAll();
  GameRun run(folder.path().string());
  run.open("MainMenu");
  ASSERT_TRUE(run.stepUntil([&] { return ratingRequest(run) != nullptr; }, 1.0f));
  run.step();
  engine::Object& dialogue = *ratingRequest(run);
  EXPECT_EQ(dialogue.getComponent<ads::RatingDialogueHandler>()->Type,
            ads::RatingDialogueType::LaunchCountBased);
  EXPECT_FLOAT_EQ(run.engine().time().timeScale, ads::RatingDialogueHandler::kOpenTimeScale);
  std::vector<std::string> texts;
  for (auto* text : dialogue.getComponentsInChildren<engine::Text>()) texts.push_back(text->text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Enjoying the ride?"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "LATER"), texts.end());

  engine::Button* later = nullptr;
  for (auto* button : dialogue.getComponentsInChildren<engine::Button>())
    if (button->object().name() == "Later") later = button;
  ASSERT_NE(later, nullptr);
  later->press();
  run.stepSeconds(0.1f);
  EXPECT_EQ(ratingRequest(run), nullptr);
  EXPECT_FLOAT_EQ(run.engine().time().timeScale, 1.0f);
  // Later starts the launch count again from 0 and marks the reminder as running.
  EXPECT_EQ(run.store().getInt("LaunchCountRemindMeLatterStarted"), 1);
  EXPECT_EQ(run.store().getInt("LaunchedCount"), 0);
  engine::ClassWideState::resetAll();
}

}  // namespace
