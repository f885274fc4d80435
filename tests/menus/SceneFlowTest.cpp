// The scene flow of the whole game: the scene list, the start screen, the transitions through
// the loading scene and the direct ones, a bad stored target, the exit dialogue and the
// first-visit welcome.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/scenes/MenuScenes.h"
#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "menus/ASyncSceneLoader.h"
#include "menus/TOLVApplication.h"
#include "ride/PurchaseItems.h"
#include "tests/menus/MenuTestRun.h"

namespace {

using menus::test::GameRun;
using testing_support::TempFolder;
using Names = std::vector<std::string>;

// The scene that indirect transitions pass through. It takes its target from the stored
// TOLVSceneToLoadName, which is why some tests write that key and then open this scene directly.
constexpr const char* kLoading = "TOLVInGameLoadingAnimated";

// Each test gets its own folder, log capture and running game. The two button helpers are public
// because the triggers in the transition table are lambdas outside the class and call them on the
// fixture.
class SceneFlow : public ::testing::Test {
 protected:
  // The echo switch is static, so it outlives the fixture. The destructor turns it on again
  // whatever it was before.
  SceneFlow() { engine::Log::setEchoToStderr(false); }
  ~SceneFlow() override { engine::Log::setEchoToStderr(true); }

 public:
  // Calls the button's press directly, without pointer input and without stepping a frame, so a
  // caller that needs the effect of a later frame must step. The assertions return from this
  // helper only: after a failure the calling test goes on with its next line.
  void press(const std::string& buttonName) {
    engine::Object* o = run.find(buttonName);
    ASSERT_NE(o, nullptr) << buttonName;
    auto* button = o->getComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << buttonName;
    button->press();
  }
  // The main menu's Play opens the bicycles, Next the environments, and their Play the ride.
  void throughTheGarage(GameRun& r) {
    // The frame between presses lets the next panel come up, since find passes over hidden objects
    // and would not see its button. No frame follows the last press, so the caller does the
    // stepping. The presses go to the fixture's own run, so `r` has to be that same run.
    press("Play");
    r.step();
    press("Next");
    r.step();
    press("GaragePlay");
  }

 protected:
  // The order of these members matters. The folder must exist before the game is given its path,
  // and as members are destroyed in reverse, the game is gone before the folder is.
  TempFolder folder;
  engine::LogCapture log;
  GameRun run{folder.path().string()};
};

// Compares the whole list, so adding, removing or moving a scene means changing this test too.
TEST_F(SceneFlow, TheStartScreenComesFirstAndTheSceneListIsInBuildOrder) {
  Names names;
  for (const auto& entry : run.engine().scenes().entries()) names.push_back(entry.name);
  EXPECT_EQ(names,
            (Names{content::kStartSceneName, "MainMenu", kLoading, "Gameplay", "LevelSelection", "Store",
                   "ProductPurchase", "AdsTestScene", "StuntPark", "DeveloperMenu", "Aquarium"}));
}

// Brackets the change from both sides: after about 1.15 s the start screen must still be up, and
// after about 1.25 s in all the main menu must have replaced it.
TEST_F(SceneFlow, TheStartScreenOpensTheMainMenuAfterOnePointTwoSeconds) {
  run.open(content::kStartSceneName);
  run.stepSeconds(1.15f);
  EXPECT_EQ(run.scene(), content::kStartSceneName);
  run.stepSeconds(0.1f);
  EXPECT_EQ(run.scene(), "MainMenu");
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits. A path of one scene is a direct change, and a path of two goes through the
// loading scene.
struct Transition {
  const char* name;
  const char* from;
  std::function<void(SceneFlow&, GameRun&)> trigger;
  Names path;  // the scenes entered after `from`, in order
};

// GoogleTest finds this by the type's namespace and prints the row's name in messages. Without it
// a row would be shown as raw bytes.
void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

// The fixture already derives from Test, so the parameter comes in through the interface class
// instead of TestWithParam.
class SceneTransitions : public SceneFlow, public ::testing::WithParamInterface<Transition> {};

// Opens the first scene, fires the trigger and waits for the last scene of the path, then compares
// every scene entered on the way. A skipped, extra or swapped scene fails even if the target is
// right.
TEST_P(SceneTransitions, ReachTheirSceneTheWayTheyShould) {
  const Transition& t = GetParam();
  run.open(t.from);
  run.step();
  t.trigger(*this, run);
  const std::string target = t.path.back();
  // The visited list holds `from` and then the path, so a path of two needs three entries.
  // Checking the count as well as the name keeps a jump straight to the target from passing as a
  // finished transition.
  ASSERT_TRUE(
      run.stepUntil([&] { return run.scene() == target && run.visited().size() > t.path.size(); }, 6.0f))
      << "stuck in " << run.scene();
  // One more frame, so that a scene entered straight after the target would show up in the list.
  run.step();
  // The first entry is `from`, noted by open; the game's scene before that call is not recorded.
  const Names entered(run.visited().begin() + 1, run.visited().end());
  EXPECT_EQ(entered, t.path);
  // Holds for every row, but bites most for the paused ride, which starts from a scale of 0.
  EXPECT_FLOAT_EQ(run.engine().time().timeScale, 1.0f);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// To add a transition, add a row: the test body is shared, and the lambda at the end turns the
// row's name into the test's name. Triggers may step frames themselves, as the key taps do,
// because each step notes the scene.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneTransitions,
    ::testing::Values(Transition{"PlayThroughTheGarage",
                                 "MainMenu",
                                 [](SceneFlow& f, GameRun& r) { f.throughTheGarage(r); },
                                 {kLoading, "Gameplay"}},
                      Transition{"PlayAfterAPausedRide",
                                 "MainMenu",
                                 [](SceneFlow& f, GameRun& r) {
                                   // The way through the garage and the loading scene must work
                                   // from stopped time and end with the scale at 1.
                                   r.engine().time().timeScale = 0.0f;  // left over from a paused ride
                                   f.throughTheGarage(r);
                                 },
                                 {kLoading, "Gameplay"}},
                      Transition{"LoadLevelToLevelSelection",
                                 "MainMenu",
                                 [](SceneFlow&, GameRun& r) {
                                   // Calls the loader entry point itself, with no button in
                                   // between.
                                   menus::TOLVApplication::LoadLevel(r.engine(), "LevelSelection");
                                 },
                                 {kLoading, "LevelSelection"}},
                      Transition{"BackKeyOnLevelSelection",
                                 "LevelSelection",
                                 [](SceneFlow&, GameRun& r) { r.tap(engine::Key::Escape); },
                                 {"MainMenu"}},
                      Transition{"BackKeyOnAdsTest",
                                 "AdsTestScene",
                                 [](SceneFlow&, GameRun& r) { r.tap(engine::Key::Escape); },
                                 {"MainMenu"}},
                      Transition{"StoreBackToWhereItWasOpened",
                                 "Store",
                                 [](SceneFlow&, GameRun& r) {
                                   // The row opens the store directly, so no other screen has
                                   // recorded where to return to. The trigger writes it by hand
                                   // before going back.
                                   r.store().setString(core::StoreKeys::StoreBackScene, "LevelSelection");
                                   // The store's one back button is the power-up panel's, tapped through its
                                   // camera.
                                   auto* panel = r.engine().world().findObjectOfType<ride::PurchaseItems>();
                                   engine::Object* back = r.find("PowerUpStore/BackBtn");
                                   // A failure here leaves only the lambda, so the test then also
                                   // reports being stuck once its wait runs out.
                                   ASSERT_TRUE(panel && back);
                                   const engine::Vec3 p =
                                       panel->Cam->worldToScreenPoint(back->transform().position());
                                   r.engine().input().pointerDown({p.x, p.y});
                                   // Press and release fall on different frames. The release is
                                   // picked up by the frames the test steps while it waits.
                                   r.step();
                                   r.engine().input().pointerUp({p.x, p.y});
                                 },
                                 {kLoading, "LevelSelection"}},
                      Transition{"ProductBackToWhereItWasOpened",
                                 "ProductPurchase",
                                 [](SceneFlow& f, GameRun& r) {
                                   // As in the store row, the return scene is written by hand
                                   // because the product screen was opened directly.
                                   r.store().setString(core::StoreKeys::ProductBackScene, "MainMenu");
                                   f.press("Back");
                                 },
                                 {kLoading, "MainMenu"}}),
    [](const ::testing::TestParamInfo<Transition>& param) { return std::string(param.param.name); });

// Collects each new percentage text while the loading scene is up, then checks the series as a
// whole.
TEST_F(SceneFlow, TheLoadingScreenShowsTheRideComingTogetherStepByStep) {
  run.store().setString(core::StoreKeys::TOLVSceneToLoadName, "Gameplay");
  run.open(kLoading);
  Names shown;
  ASSERT_TRUE(run.stepUntil(
      [&] {
        // Asked before looking for the loader, so that only texts from the loading scene are
        // collected. The predicate runs before every frame, so the first text is read before any
        // stepping.
        if (run.scene() != kLoading) return true;
        auto* percent = run.engine().world().findObjectOfType<menus::ASyncSceneLoader>();
        if (percent && percent->LoadingPercentage) {
          const std::string text = percent->LoadingPercentage->text;
          // A text that stays up for many frames is kept once: 0, 0, 0 becomes a single 0.
          if (shown.empty() || shown.back() != text) shown.push_back(text);
        }
        return false;
      },
      6.0f));
  // The wait ends on leaving the loading scene for any other, so the destination needs its own
  // check.
  EXPECT_EQ(run.scene(), "Gameplay");
  // From nought, rising through several steps of the build, most of the way before the ride.
  ASSERT_GE(shown.size(), 4u) << "shown: " << testing::PrintToString(shown);
  EXPECT_EQ(shown.front(), "0");
  // Repeats in a row were dropped above, so the strict comparison is there to catch a percentage
  // that falls.
  for (std::size_t i = 1; i < shown.size(); ++i)
    EXPECT_GT(std::stoi(shown[i]), std::stoi(shown[i - 1])) << testing::PrintToString(shown);
  // The last text seen need not be 100, as the scene can change before a final value is read.
  EXPECT_GE(std::stoi(shown.back()), 60) << testing::PrintToString(shown);
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// Both values run in the same game, one after the other, so the second round also shows that the
// loading scene can be entered again after a failed target.
TEST_F(SceneFlow, AnEmptyOrUnknownStoredSceneGoesToTheMainMenuWithAnError) {
  for (const char* stored : {"", "NoSuchScene"}) {
    // Makes the count of exactly one error apply to this value alone.
    log.clear();
    run.store().setString(core::StoreKeys::TOLVSceneToLoadName, stored);
    run.open(kLoading);
    ASSERT_TRUE(run.stepUntil([&] { return run.scene() == "MainMenu"; }, 4.0f))
        << "stored \"" << stored << "\"";
    EXPECT_EQ(log.count(engine::LogLevel::Error), 1) << "stored \"" << stored << "\"";
  }
}

// The same key toggles the dialogue. Opening slows time to 0.01, not to 0, and closing must bring
// it back to 1 without asking the engine to quit.
TEST_F(SceneFlow, TheBackKeyOpensAndClosesTheExitDialogueAndTimeCrawlsWhileItIsOpen) {
  run.open("MainMenu");
  run.step();
  EXPECT_EQ(run.find("ExitDialogue(Clone)"), nullptr);
  run.tap(engine::Key::Escape);
  EXPECT_NE(run.find("ExitDialogue(Clone)"), nullptr);
  EXPECT_FLOAT_EQ(run.engine().time().timeScale, 0.01f);
  EXPECT_TRUE(log.contains("Exit Dialogue"));
  run.tap(engine::Key::Escape);
  EXPECT_EQ(run.find("ExitDialogue(Clone)"), nullptr);
  EXPECT_FLOAT_EQ(run.engine().time().timeScale, 1.0f);
  EXPECT_TRUE(log.contains("Destroy Exit Dialogue"));
  EXPECT_FALSE(run.engine().quitRequested());
}

// After "No" a frame is stepped before the dialogue is looked for. After "Yes" nothing is stepped,
// so the quit request and the restored time scale must both come from the press itself.
TEST_F(SceneFlow, TheExitDialoguesNoClosesItAndYesQuits) {
  run.open("MainMenu");
  run.step();
  run.tap(engine::Key::Escape);
  press("No");
  run.step();
  EXPECT_EQ(run.find("ExitDialogue(Clone)"), nullptr);
  EXPECT_FLOAT_EQ(run.engine().time().timeScale, 1.0f);
  // The back key opens a fresh dialogue after "no" closed the last one.
  run.tap(engine::Key::Escape);
  ASSERT_NE(run.find("ExitDialogue(Clone)"), nullptr);
  press("Yes");
  EXPECT_TRUE(run.engine().quitRequested());
  EXPECT_FLOAT_EQ(run.engine().time().timeScale, 1.0f);
  EXPECT_TRUE(log.contains("Quting Application"));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

// The reload keeps the scene name MainMenu, so the name alone proves nothing. The log line and the
// menu screen being back are what show the fresh build.
TEST_F(SceneFlow, TheMenusLoadingPanelCoversTheMenuThenOpensTheMainMenuAfresh) {
  run.open("MainMenu");
  run.step();
  engine::Object* controller = run.find("MainMenuController");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(run.find("LoadingBg"), nullptr);  // hidden until asked for
  // Starts from stopped time, so the check below shows that the call itself sets the scale to 1.
  run.engine().time().timeScale = 0.0f;
  // The method is reached by its name as a string, so renaming it means changing this line as
  // well.
  controller->sendMessage("MainMenuLoading");
  EXPECT_FLOAT_EQ(run.engine().time().timeScale, 1.0f);
  EXPECT_NE(run.find("LoadingBg"), nullptr);
  EXPECT_EQ(run.find("MainScreen"), nullptr);
  // The two waits bracket the delay: not yet after about 0.25 s, done after about 0.35 s.
  run.stepSeconds(0.25f);
  EXPECT_FALSE(log.contains("MainMenuCalled"));
  run.stepSeconds(0.1f);
  EXPECT_TRUE(log.contains("MainMenuCalled"));
  EXPECT_EQ(run.scene(), "MainMenu");
  EXPECT_NE(run.find("MainScreen"), nullptr);  // a fresh build of the menu
}

// Covers a second visit in the same game and a visit in a second game on the same folder. The
// first game is still alive when the second starts, so the record of the visit cannot wait for
// shutdown to be saved.
TEST_F(SceneFlow, TheWelcomeShowsOnTheFirstVisitOnlyEvenAfterARestart) {
  auto welcomeShown = [](GameRun& r) {
    r.step();
    // Looks among hidden objects too, then asks about the whole hierarchy, so a panel under a
    // hidden parent counts as not shown.
    engine::Object* welcome = r.engine().world().findIncludingInactive("Welcome");
    return welcome && welcome->activeInHierarchy();
  };
  run.open("MainMenu");
  EXPECT_TRUE(welcomeShown(run));
  run.open("MainMenu");
  EXPECT_FALSE(welcomeShown(run));
  GameRun restarted(folder.path().string());
  restarted.open("MainMenu");
  EXPECT_FALSE(welcomeShown(restarted));
}

// Walks the garage with real choices: a bicycle bought with coins, then an environment and an
// option, each checked in the store before the ride starts.
TEST_F(SceneFlow, TheGarageBuysABicycleAndTakesTheChoicesToTheRide) {
  // Switches the item's toggle on directly and steps one frame, so the choice has taken effect
  // when the caller checks it.
  auto tap = [&](const std::string& item) {
    engine::Object* o = run.find(item);
    ASSERT_NE(o, nullptr) << item;
    o->getComponent<engine::Toggle>()->setIsOn(true);
    run.step();
  };
  // Each list slides so its chosen item stands at the screen's centre, after a purchase too.
  auto expectCentred = [&](const std::string& item) {
    run.step();
    engine::Object* o = run.find(item);
    ASSERT_NE(o, nullptr) << item;
    // Compares centres, not edges, to within 1: an item at x 540 and 200 wide has its centre at
    // 640, the middle of a screen 1280 wide.
    const engine::Rect r = o->getComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(r.x + r.width * 0.5f, static_cast<float>(run.engine().app().screenWidth) * 0.5f, 1.0f)
        << item;
  };
  // Coins and the unlock are stored before the menu opens. Environment 2 starts unlocked, so
  // choosing it later needs no purchase.
  run.store().setInt(core::StoreKeys::TotalCoins, 900);
  run.store().setInt(core::StoreKeys::itemUnlock("Env", 2), 1);
  run.open("MainMenu");
  run.step();
  press("Play");
  run.step();
  tap("MountainBike");
  // Choosing a locked bicycle only asks; the coins are checked after "Yes".
  ASSERT_TRUE(run.find("PurchaseDialogue")->activeSelf());
  press("Yes");
  run.step();
  // The bicycle costs 500: 900 - 500 = 400. Buying it also selects it, as number 1.
  EXPECT_EQ(run.store().getInt(core::StoreKeys::TotalCoins), 400);
  EXPECT_EQ(run.store().getInt(core::StoreKeys::SelectedVehicleNum), 1);
  EXPECT_TRUE(run.find("MountainBike")->getComponent<engine::Toggle>()->isOn());
  expectCentred("MountainBike");

  press("Next");
  run.step();
  tap("SnowyHills");
  tap("Snow");
  EXPECT_EQ(run.store().getInt(core::StoreKeys::SelectedEnvNum), 2);
  EXPECT_EQ(run.store().getInt(core::StoreKeys::SelectedOptionNum), 3);
  expectCentred("SnowyHills");
  expectCentred("Snow");
  EXPECT_TRUE(log.contains("prefix Vehicle id 1"));
  press("GaragePlay");
  ASSERT_TRUE(run.stepUntil([&] { return run.scene() == "Gameplay"; }, 6.0f)) << "stuck in " << run.scene();
  // The vehicle number logged here is the 1 chosen in the garage, so the choice has survived the
  // loading scene.
  EXPECT_TRUE(log.contains("Env selected Vehicle 1"));
  EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
