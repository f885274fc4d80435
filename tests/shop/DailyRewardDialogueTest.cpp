// The daily reward dialogue in a small scene of its own: the launch check opens it, the day due
// is "Today", the countdown runs to the claim button, and a claim pays and closes it.

#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/ClassWideState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "engine/store/SettingsService.h"
#include "shop/DailyRewardDialogueHandler.h"
#include "shop/DailyRewardUI.h"
#include "shop/DailyRewardsHandler.h"

namespace {

namespace keys = core::StoreKeys;

// The service owns the store, so the returned reference is good for as long as the engine lives.
engine::SettingsStore& installStore(engine::Engine& e) {
  return e.addSystem(std::make_unique<engine::SettingsService>(engine::SettingsStore())).store();
}

engine::Text& textObject(engine::World& w, const char* name, engine::Transform& parent) {
  return *w.createObject(name, &parent).addComponent<engine::Text>();
}

class DailyRewardDialogueTest : public ::testing::Test {
 protected:
  // The settings object outlives a test, so its flag is remembered here and put back in the
  // destructor; otherwise a test that sets it would change the launches of later ones.
  DailyRewardDialogueTest() {
    engine::ClassWideState::resetAll();
    alwaysShowBefore = core::TOLVGameplaySettings::Instance().AlwaysShowDailyRewardOnStart;
  }
  ~DailyRewardDialogueTest() override {
    core::TOLVGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = alwaysShowBefore;
  }

  // The main menu's handler and an inactive dialogue of seven days: 100, 200, ... coins.
  void buildMenu() {
    // No frame runs while the menu is built, so every field is wired before a handler gets its
    // first update. Each call builds a further menu beside those already there.
    engine::World& w = engine.world();
    engine::Object& dialogue = w.createObject("DailyRewardDialogue");
    auto* handler = dialogue.addComponent<shop::DailyRewardDialogueHandler>();
    engine::Object& row = w.createObject("Row", &dialogue.transform());
    engine::Object& cell = w.createObject("Cell", &dialogue.transform());
    auto* ui = cell.addComponent<shop::DailyRewardUI>();
    ui->Heading = &textObject(w, "Heading", cell.transform());
    ui->Name = &textObject(w, "Name", cell.transform());
    ui->Ammount = &textObject(w, "Ammount", cell.transform());
    engine::Object& claimed = w.createObject("Claimed", &cell.transform());
    claimed.setActive(false);
    ui->Claimed = claimed;
    // The cell serves only as a template for the days' cells, so it stays hidden itself.
    cell.setActive(false);
    handler->RewardCellTemplate = cell;
    handler->RewardCellsParent = row;
    handler->Claim = w.createObject("Claim", &dialogue.transform());
    handler->NoClaim = w.createObject("NoClaim", &dialogue.transform());
    handler->ClaimObjectGlow = w.createObject("Glow", &dialogue.transform());
    handler->TimeDisplay = &textObject(w, "Time", dialogue.transform());
    // Day 1 pays 100 and day 7 pays 700, so an amount tells which day it came from.
    for (int day = 1; day <= 7; ++day) handler->Rewards.push_back({.CoinsToGive = 100 * day});
    dialogue.setActive(false);
    // Replaces the handler of an earlier call, so openDialogue() reports on the latest menu only.
    menu = w.createObject("DailyRewards").addComponent<shop::DailyRewardsHandler>();
    menu->DailyRewardDialogueTemplate = dialogue;
  }

  // Gives nullptr when no menu was built, when its check opened nothing, and when the dialogue
  // made has since been closed.
  shop::DailyRewardDialogueHandler* openDialogue() {
    const engine::ObjectRef& made = menu ? menu->DailyRewardDialogueInstance : engine::ObjectRef();
    return made ? made->getComponent<shop::DailyRewardDialogueHandler>() : nullptr;
  }

  // A step of 0.25 is exact in binary, so the frame count is too: 1 s runs 4 frames and 61 s runs
  // 244.
  void runSeconds(float seconds, float dt = 0.25f) {
    for (float t = 0.0f; t < seconds; t += dt) engine.frame(dt);
  }

  // Must stay above store, whose initialiser installs the settings service in this engine.
  engine::Engine engine;
  engine::SettingsStore& store{installStore(engine)};
  bool alwaysShowBefore = false;
  engine::Ref<shop::DailyRewardsHandler> menu;  // the latest main menu's handler
};

TEST_F(DailyRewardDialogueTest, FirstLaunchOffersDayOneTodayAndAClaimPaysAndCloses) {
  // The clock is set before the menu exists, because the launch check reads it. The store is left
  // empty, as on a first launch.
  engine::WallClock::of(engine).set(*engine::parseStoredDate("2027-01-01T10:00:00Z"));
  buildMenu();
  runSeconds(1.0f);
  shop::DailyRewardDialogueHandler* dialogue = openDialogue();
  ASSERT_NE(dialogue, nullptr);
  ASSERT_EQ(dialogue->Rewards.size(), 7u);
  // Only the day that is due reads "Today"; the others show their index plus one, so index 1 is
  // "Day 2".
  EXPECT_EQ(dialogue->Rewards[0].UI->Heading->text, "Today");
  EXPECT_EQ(dialogue->Rewards[1].UI->Heading->text, "Day 2");
  EXPECT_EQ(dialogue->Rewards[1].UI->Ammount->text, "200");
  for (const shop::DailyReward& day : dialogue->Rewards) EXPECT_FALSE(day.UI->Claimed->activeSelf());
  EXPECT_TRUE(dialogue->Claim->activeSelf());
  EXPECT_FALSE(dialogue->NoClaim->activeSelf());

  dialogue->ClaimDailyReward();
  // The claim needs a frame before the dialogue is gone.
  runSeconds(0.25f);
  EXPECT_EQ(store.getInt(keys::TotalCoins), 100);
  EXPECT_EQ(store.getInt(keys::NextDailyRewardToShowIndex), 1);
  // The frames advance the clock, so the stored time is that of the claim, one second after the
  // launch at 10:00:00.
  EXPECT_EQ(store.getString(keys::LastSavedTime), "2027-01-01T10:00:01Z");
  EXPECT_EQ(openDialogue(), nullptr) << "claiming closes the dialogue";
}

TEST_F(DailyRewardDialogueTest, ALaunchAMinuteEarlyCountsDownToTheClaim) {
  // The reward is still a minute away, so without this flag the launch would open no dialogue.
  core::TOLVGameplaySettings::Instance().AlwaysShowDailyRewardOnStart = true;
  store.setString(keys::LastSavedTime, "2027-01-01T10:00:00Z");
  // Index 1 means that day 1 has been claimed and day 2 is the next to come.
  store.setInt(keys::NextDailyRewardToShowIndex, 1);
  engine::WallClock::of(engine).set(*engine::parseStoredDate("2027-01-02T09:59:00Z"));
  buildMenu();
  engine.frame(1.0f / 60.0f);
  engine.frame(1.0f / 60.0f);  // the dialogue starts in the frame after it was made
  shop::DailyRewardDialogueHandler* dialogue = openDialogue();
  ASSERT_NE(dialogue, nullptr);
  // -1 stands for no reward being due now.
  EXPECT_EQ(store.getInt(keys::DailyRewardToShowNow), -1);
  // Two frames of 1/60 s leave about 59.97 s, which the countdown rounds up to a full minute.
  EXPECT_EQ(dialogue->TimeDisplay->text, "00:01:00");
  EXPECT_TRUE(dialogue->NoClaim->activeSelf());
  EXPECT_FALSE(dialogue->Claim->activeSelf());
  EXPECT_TRUE(dialogue->Rewards[0].UI->Claimed->activeSelf());
  EXPECT_FALSE(dialogue->Rewards[1].UI->Claimed->activeSelf());

  // The wait goes a second past the 60 left, because a reward is due only after more than 24
  // hours. The open dialogue then has to change by itself, with no new launch.
  runSeconds(61.0f);
  EXPECT_TRUE(dialogue->Claim->activeSelf());
  EXPECT_FALSE(dialogue->NoClaim->activeSelf());
  EXPECT_EQ(store.getInt(keys::DailyRewardToShowNow), 1);
  EXPECT_EQ(dialogue->Rewards[1].UI->Heading->text, "Today");
}

TEST_F(DailyRewardDialogueTest, TheCheckRunsOncePerLaunch) {
  engine::WallClock::of(engine).set(*engine::parseStoredDate("2027-01-01T10:00:00Z"));
  buildMenu();
  runSeconds(1.0f);
  ASSERT_NE(openDialogue(), nullptr);
  // Closed without a claim, so the reward is still due; only the rule of one check per launch can
  // keep the second menu quiet.
  openDialogue()->CloseButtonPressed();
  runSeconds(0.25f);
  // Capturing starts after the first dialogue was shown, so that its message is not counted.
  engine::LogCapture log;
  buildMenu();  // the main menu opened again in the same launch
  runSeconds(1.0f);
  EXPECT_EQ(openDialogue(), nullptr);
  EXPECT_FALSE(log.contains(engine::LogLevel::Log, "Showing Daily Reward"));
}

}  // namespace
