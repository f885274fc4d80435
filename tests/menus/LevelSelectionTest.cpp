// The level-selection screen on the real game and a real settings store: which levels open,
// the lock pictures, the chosen layout, a screen with no layout, a layout that does not match
// the level count, and the buttons that leave the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "menus/LevelSelectionButton.h"
#include "menus/SelectionSceneButtons.h"
#include "tests/menus/MenuTestRun.h"

namespace {

using menus::test::GameRun;
using testing_support::TempFolder;

// The middle entry every visited() check here expects, since the routes off this screen pass
// through this scene before their target opens.
constexpr const char* kLoading = "TOLVInGameLoadingAnimated";

// The members are built top to bottom: folder comes first because run keeps its settings under
// that path, and log stands before run so that it exists for the whole life of the game.
// Destruction goes the other way, so the game ends before its folder does.
class LevelSelection : public ::testing::Test {
 protected:
  // The echo switch is shared by the whole process, so the destructor turns it back on for the
  // tests that follow.
  LevelSelection() { engine::Log::setEchoToStderr(false); }
  ~LevelSelection() override { engine::Log::setEchoToStderr(true); }

  // Opens the screen and lets it start.
  menus::SelectionSceneButtons& openScreen() {
    // Anything a test wants the screen to read must be in the store before this call, because the
    // step below already runs the screen's start.
    run.open("LevelSelection");
    run.step();
    engine::Object* controller = run.find("LevelSelectionController");
    EXPECT_NE(controller, nullptr);
    return *controller->getComponent<menus::SelectionSceneButtons>();
  }

  static bool isOpen(const engine::ObjectRef& levelButton) {
    return levelButton->getComponent<engine::Button>()->interactable;
  }
  // Reads the lock object's own flag, so the answer does not depend on whether the layout around
  // it is active.
  static bool showsLock(const engine::ObjectRef& levelButton) {
    return levelButton->getComponent<menus::LevelSelectionButton>()->Lock->activeSelf();
  }
  // The open levels, in order, as seen on their buttons; a button must show its lock exactly
  // when it is closed.
  static std::vector<int> openLevels(const menus::SelectionSceneButtons& screen) {
    // Collects zero-based indexes, so three open levels come back as {0, 1, 2}.
    std::vector<int> open;
    for (std::size_t i = 0; i < screen.LevelButtons.size(); ++i) {
      // The two flags must differ: open with no lock passes, closed with a lock passes, and equal
      // values mean that the button and its picture disagree.
      EXPECT_NE(isOpen(screen.LevelButtons[i]), showsLock(screen.LevelButtons[i])) << "level " << i;
      if (isOpen(screen.LevelButtons[i])) open.push_back(static_cast<int>(i));
    }
    return open;
  }

  // ASSERT_NE leaves only this helper, so after a missing button the calling test runs on with a
  // recorded failure.
  void press(engine::Object* o) {
    ASSERT_NE(o, nullptr);
    o->getComponent<engine::Button>()->press();
  }

  TempFolder folder;
  engine::LogCapture log;
  GameRun run{folder.path().string()};
};

// The store starts empty here, so the total of 10 comes from the game's own data and the 1 under
// UnlockedLevelsCount is written by the screen itself.
TEST_F(LevelSelection, AFirstVisitOpensOnlyTheFirstLevelAndStoresOne) {
  menus::SelectionSceneButtons& screen = openScreen();
  EXPECT_FALSE(screen.NotUsed);
  EXPECT_EQ(screen.TotalLevels, 10);
  ASSERT_EQ(screen.LevelButtons.size(), 10u);
  EXPECT_EQ(openLevels(screen), std::vector<int>{0});
  EXPECT_EQ(run.store().getInt(core::StoreKeys::UnlockedLevelsCount), 1);
  EXPECT_TRUE(log.contains("Getting Total Levels 10"));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
}

// Three unlocked levels mean indexes 0 to 2; the count must still read 3 afterwards, so opening
// the screen does not reset an existing value to the first-visit 1.
TEST_F(LevelSelection, ThreeOpenLevelsLeaveTheRestLockedInTheLayoutTheSettingsName) {
  run.store().setInt(core::StoreKeys::TotalLevels, 10);
  run.store().setInt(core::StoreKeys::UnlockedLevelsCount, 3);
  menus::SelectionSceneButtons& screen = openScreen();
  EXPECT_EQ(openLevels(screen), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(run.store().getInt(core::StoreKeys::UnlockedLevelsCount), 3);

  // Layout 0 is shown, the other one hidden, and the buttons are that layout's.
  ASSERT_EQ(screen.LevelButtonStyleParents.size(), 2u);
  EXPECT_EQ(screen.SelectedLevelButtonStyle, 0);
  EXPECT_TRUE(screen.LevelButtonStyleParents[0]->activeSelf());
  EXPECT_FALSE(screen.LevelButtonStyleParents[1]->activeSelf());
  EXPECT_EQ(screen.LevelButtonsParent.get(), screen.LevelButtonStyleParents[0].get());
  // Walks from a button up to its parent object, which shows that the list was filled from the
  // visible layout and not from the hidden one.
  EXPECT_EQ(&screen.LevelButtons[3]->transform().parent()->object(), screen.LevelButtonsParent.get());
}

// Both counts hold the largest 32-bit int. The total is over the limit of 100 and gives way to 10,
// and the equally large unlocked count then opens just the 10 buttons that exist.
TEST_F(LevelSelection, AStoredLevelCountPastWhatTheScreenShowsIsRefusedForThePackedOne) {
  run.store().setInt(core::StoreKeys::TotalLevels, 2147483647);
  run.store().setInt(core::StoreKeys::UnlockedLevelsCount, 2147483647);
  menus::SelectionSceneButtons& screen = openScreen();
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "stored level count 2147483647 is more than the 100"));
  EXPECT_EQ(screen.TotalLevels, 10);
  EXPECT_EQ(openLevels(screen).size(), 10u);
}

// With 4 levels and 10 unlocked, the smaller number decides: indexes 0 to 3 open and the six spare
// buttons stay closed with their locks showing.
TEST_F(LevelSelection, AStoredLevelCountBelowTheLayoutsButtonsLocksTheSpareButtons) {
  run.store().setInt(core::StoreKeys::TotalLevels, 4);
  run.store().setInt(core::StoreKeys::UnlockedLevelsCount, 10);
  menus::SelectionSceneButtons& screen = openScreen();
  EXPECT_EQ(openLevels(screen), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "holds 10 level buttons for 4 levels"));
}

// The pick lives in sLevelNo until Next is pressed. Level 2 is open and becomes the pick; level 7
// lies past the three unlocked ones, so pressing it changes nothing.
TEST_F(LevelSelection, NextStoresThePickedLevelAndRidesThroughTheLoadingScene) {
  run.store().setInt(core::StoreKeys::UnlockedLevelsCount, 3);
  menus::SelectionSceneButtons& screen = openScreen();
  press(screen.LevelButtons[2].get());
  EXPECT_EQ(screen.sLevelNo, 2);
  EXPECT_TRUE(screen.LevelButtons[2]->getComponent<engine::Toggle>()->isOn());  // shown as picked
  EXPECT_FALSE(screen.LevelButtons[0]->getComponent<engine::Toggle>()->isOn());
  press(screen.LevelButtons[7].get());  // locked: the pick stays
  EXPECT_EQ(screen.sLevelNo, 2);
  // An unwritten key reads 0 here, so 0 stands for nothing stored; picking level 2 rather than
  // level 0 keeps the two cases apart.
  EXPECT_EQ(run.store().getInt(core::StoreKeys::SelectedLevel), 0);  // nothing stored before Next

  press(run.find("Next"));
  EXPECT_EQ(run.store().getInt(core::StoreKeys::SelectedLevel), 2);
  ASSERT_TRUE(run.stepUntil([&] { return run.scene() == "Gameplay"; }, 6.0f)) << "stuck in " << run.scene();
  // Compares the whole route in order, so a skipped loading scene or an extra stop fails even when
  // Gameplay is reached.
  EXPECT_EQ(run.visited(), (std::vector<std::string>{"LevelSelection", kLoading, "Gameplay"}));
}

// One way off the screen. Where backKey is empty the stored return scene is not checked and
// backScene goes unread.
struct Leave {
  const char* button;
  const char* target;
  std::string_view backKey;  // the key the target scene returns by, or empty
  const char* backScene;
};

// LevelSelection already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelSelectionLeaves : public LevelSelection, public ::testing::WithParamInterface<Leave> {};

TEST_P(LevelSelectionLeaves, ThroughTheLoadingScene) {
  const Leave& c = GetParam();
  openScreen();
  press(run.find(c.button));
  if (!c.backKey.empty()) {
    // Read straight after the press, before any further step, so the return scene must be stored
    // by the press itself and not by a later scene.
    EXPECT_EQ(run.store().getString(c.backKey), c.backScene);
  }
  ASSERT_TRUE(run.stepUntil([&] { return run.scene() == c.target; }, 6.0f)) << "stuck in " << run.scene();
  EXPECT_EQ(run.visited(), (std::vector<std::string>{"LevelSelection", kLoading, c.target}));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// Store is expected to return to this screen, while Products is expected to return to MainMenu.
// The button names double as test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelSelectionLeaves,
    ::testing::Values(Leave{"Back", "MainMenu", {}, ""},
                      Leave{"Store", "Store", core::StoreKeys::StoreBackScene, "LevelSelection"},
                      Leave{"Products", "ProductPurchase", core::StoreKeys::ProductBackScene, "MainMenu"}),
    [](const ::testing::TestParamInfo<Leave>& p) { return std::string(p.param.button); });

// notUsed and errorLogged are separate outcomes: a screen with no layouts at all is quietly
// unused, while a list whose chosen slot is empty logs one error.
struct LayoutCase {
  const char* name;
  std::vector<bool> layoutsSet;  // one entry per layout slot: set or left empty
  bool notUsed;
  bool errorLogged;
};

class LevelSelectionLayouts : public LevelSelection, public ::testing::WithParamInterface<LayoutCase> {};

// Builds a bare screen in the world instead of opening the packed scene, so that its layout slots
// can be left empty.
TEST_P(LevelSelectionLayouts, WithoutTheChosenLayoutTheScreenTouchesNothing) {
  const LayoutCase& c = GetParam();
  engine::World& world = run.engine().world();
  engine::Object& o = world.createObject("Screen");
  auto* screen = o.addComponent<menus::SelectionSceneButtons>();
  for (bool set : c.layoutsSet) {
    if (set) {
      engine::Object& layout = world.createObject("Layout");
      // A set layout holds a real level button, so a screen that fell back to the wrong layout
      // would end up with a non-empty LevelButtons.
      world.createObject("Level", &layout.transform()).addComponent<menus::LevelSelectionButton>();
      screen->LevelButtonStyleParents.emplace_back(layout);
    } else {
      // An empty reference still takes up a slot: {false, true} gives two entries, with slot 0
      // empty and slot 1 set.
      screen->LevelButtonStyleParents.emplace_back(nullptr);
    }
  }
  run.step();
  EXPECT_EQ(screen->NotUsed, c.notUsed);
  EXPECT_EQ(log.count(engine::LogLevel::Error), c.errorLogged ? 1 : 0);
  EXPECT_FALSE(screen->LevelButtonsParent);
  EXPECT_TRUE(screen->LevelButtons.empty());
  // A screen that had gone on would have stored 1 on this empty store, as the first-visit test
  // shows.
  EXPECT_EQ(run.store().getInt(core::StoreKeys::UnlockedLevelsCount), 0);  // nothing written
}

INSTANTIATE_TEST_SUITE_P(Table, LevelSelectionLayouts,
                         ::testing::Values(LayoutCase{"NoLayoutList", {}, true, false},
                                           LayoutCase{"OnlyEmptySlots", {false, false}, true, false},
                                           LayoutCase{"ChosenSlotEmpty", {false, true}, false, true}),
                         [](const ::testing::TestParamInfo<LayoutCase>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
