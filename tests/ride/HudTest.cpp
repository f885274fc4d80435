/*
 * Drives the in-ride interface through touches, keys and direct calls, and checks its pictures,
 * the stored coins and records, the time scale and the end-of-ride screens. The fixture starts a
 * ride, gives the interface an orthographic camera and adds one renderer per picture.
 * buttonNamed() adds something to hit and returns its screen position, which goes to downState()
 * for a press and to upState() for a release; the object's name decides what the touch does.
 * Pausing works through the engine's time scale, so seconds() still runs frames while scaled
 * timers stand still.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "ride/EndScoreDisplayer.h"
#include "ride/ExitButtonGameplayHandler.h"
#include "ride/GamePlaySceneBackHandler.h"
#include "ride/GameplayScreensHandler.h"
#include "tests/ride/RideFixture.h"

namespace {

using ride::test::RideFixture;
namespace keys = core::StoreKeys;

// The ride with an interface camera looking at a row of named 3D buttons, each with its own
// normal and pressed pictures.
class Hud : public RideFixture {
 protected:
  ride::UIControl* hud = nullptr;
  engine::Camera* camera = nullptr;
  // Index 0 is the normal picture and index 1 the pressed one. isPressed() compares pointers, so
  // the textures need no content.
  ride::UIControl::Pictures faces{std::make_shared<engine::Texture>(2, 2),
                                  std::make_shared<engine::Texture>(2, 2)};

  void SetUp() override {
    begin();
    hud = ride::UIControl::Static.get();
    auto& rig = e.world().createObject("UICamera");
    // Placing the camera 500 m below the road keeps the buttons clear of the ride's own objects.
    rig.transform().setPosition({0.0f, -500.0f, 0.0f});
    camera = rig.addComponent<engine::Camera>();
    camera->orthographic = true;
    hud->UICamera = camera;
    hud->buttonTex = faces;
    // Five entries, because the tests address indexes 0 to 4.
    for (int i = 0; i < 5; ++i) hud->buttonRenders.push_back(&renderer("entry"));
    hud->pauseButtonTex = hud->nitrousButton = hud->brakeButtonTex = hud->CameraChangeAngleText = faces;
    hud->pauseButtonRenderer = &renderer("pause");
    hud->nitrousButtonRenderer = &renderer("nitrous");
    hud->brakeRenderer = &renderer("brake");
    hud->CameraChangeAngleRenderer = &renderer("camera");
    frames(1);
  }

  engine::MeshRenderer& renderer(const char* name) {
    auto* r = e.world().createObject(name).addComponent<engine::MeshRenderer>();
    r->mesh = engine::meshes::shared(engine::meshes::box());
    // Every renderer gets a material of its own. The pictures are shared, and with a shared
    // material one press would change all the buttons.
    r->materials = {std::make_shared<engine::Material>()};
    r->material(0)->setMainTexture(faces[0]);
    return *r;
  }

  // A touchable button in front of the camera; returns where it is on the screen.
  engine::Vec2 buttonNamed(const std::string& name, float x) {
    auto& b = e.world().createObject(name);
    // The button is level with the camera at -500 and 10 m in front of it; x alone moves it across
    // the screen.
    b.transform().setPosition({x, -500.0f, 10.0f});
    b.addComponent<engine::BoxCollider>()->setSize({0.8f, 0.8f, 0.2f});
    frames(1);  // colliders join the physics at its next step
    const engine::Vec3 p = camera->worldToScreenPoint(b.transform().position());
    return {p.x, p.y};
  }

  bool isPressed(const engine::Ref<engine::MeshRenderer>& r) {
    return r->material(0)->mainTexture() == faces[1];
  }
};

TEST_F(Hud, CloseCallPointsAndTheAwardPaidAtTheEnd) {
  struct Case {
    std::optional<int> selectedBus;
    int closeCalls;
    int score;
    int award;
  };
  // A close call is worth 10 points, or 15 with bus 7 stored. The awards fit 50 plus 2.5 per
  // point, rounded down: 30 points give 125, 45 give 162.5 and pay 162, and no points still pay
  // 50.
  for (const Case c : {Case{std::nullopt, 3, 30, 125}, Case{7, 3, 45, 162}, Case{7, 1, 15, 87},
                       Case{std::nullopt, 0, 0, 50}}) {
    store.deleteAll();  // "SelectedBus" absent
    if (c.selectedBus) store.setInt(keys::SelectedBus, *c.selectedBus);
    store.setInt(keys::TotalCoins, 100);
    // The score adds up over calls and one hud serves all the cases, so each case starts from 0.
    hud->totalScore = 0;
    for (int i = 0; i < c.closeCalls; ++i) hud->SetScore(0);
    EXPECT_EQ(hud->totalScore, c.score);
    hud->gameOverStatus();
    EXPECT_EQ(store.getInt(keys::TotalCoins), 100 + c.award) << c.score << " points";
    EXPECT_EQ(hud->coinsAward, nullptr);  // no text configured: the award is still paid
  }
}

TEST_F(Hud, BestDistanceIsKeptUnlessBeatenOrEqualled) {
  struct Case {
    int best, travelled, stored;
  };
  for (const Case c : {Case{120, 120, 120}, Case{120, 80, 120}, Case{120, 200, 200}}) {
    store.setInt(keys::BestDistance, c.best);
    // The distance is set directly and no frame follows, so the running ride cannot change it
    // before gameOverStatus() reads it.
    ride::GamePlayController::distanceTravelled = c.travelled;
    hud->gameOverStatus();
    EXPECT_EQ(store.getInt(keys::BestDistance), c.stored) << c.travelled << " m against " << c.best;
  }
}

TEST_F(Hud, NitrousButtonStartsAboveLevelOneAndItsReleaseStopsAtOnce) {
  const engine::Vec2 at = buttonNamed("NitrousButton", 0.0f);
  // The limit is strict: a level of exactly 1.0 does not start the nitrous, 1.5 does.
  ride::NitrousIndicator::NitrousCount = 1.0f;
  hud->downState(at);
  EXPECT_FALSE(ride::NitrousIndicator::Static->isNitrousOn);
  EXPECT_FALSE(isPressed(hud->nitrousButtonRenderer)) << "not even the pressed picture at level 1";

  ride::NitrousIndicator::NitrousCount = 1.5f;
  hud->downState(at);
  EXPECT_TRUE(ride::NitrousIndicator::Static->isNitrousOn);
  EXPECT_TRUE(isPressed(hud->nitrousButtonRenderer));
  // The raised factor is read after a frame, whereas the release must bring it back to 1 within
  // the call, with no frame between.
  frames(1);
  EXPECT_FLOAT_EQ(ride::playerBIKEControl::isDoubleSpeed, ride::playerBIKEControl::kNitrousSpeedFactor);
  hud->upState(at);
  EXPECT_FALSE(ride::NitrousIndicator::Static->isNitrousOn);
  EXPECT_FLOAT_EQ(ride::playerBIKEControl::isDoubleSpeed, 1.0f);
  EXPECT_FALSE(isPressed(hud->nitrousButtonRenderer));

  // The key does the same.
  ride::NitrousIndicator::NitrousCount = 50.0f;
  e.input().press(engine::Key::RightCtrl);
  frames(1);
  EXPECT_TRUE(ride::NitrousIndicator::Static->isNitrousOn);
  e.input().release(engine::Key::RightCtrl);
  frames(1);
  EXPECT_FALSE(ride::NitrousIndicator::Static->isNitrousOn);
  EXPECT_FLOAT_EQ(ride::playerBIKEControl::isDoubleSpeed, 1.0f);
}

TEST_F(Hud, APressShowsThePressedPictureOfItsButtonsOnly) {
  struct Case {
    const char* name;
    std::vector<int> entries;  // buttonRenders entries pressed
    bool brake;
  };
  // One name may light several entries, as mainmenu does with 1 and 4, and a name the interface
  // does not know lights none.
  for (const Case& c : {Case{"mainmenu", {1, 4}, false}, Case{"PlayAgain", {0}, false},
                        Case{"BrakeButton", {}, true}, Case{"somethingElse", {}, false}}) {
    const engine::Vec2 at = buttonNamed(c.name, 0.0f);
    const float speed = bike().carSpeed;
    hud->downState(at);
    for (int i = 0; i < 5; ++i) {
      const bool expected = std::find(c.entries.begin(), c.entries.end(), i) != c.entries.end();
      EXPECT_EQ(isPressed(hud->buttonRenders[static_cast<std::size_t>(i)]), expected)
          << c.name << " entry " << i;
    }
    EXPECT_EQ(isPressed(hud->brakeRenderer), c.brake) << c.name;
    EXPECT_FALSE(bike().isBreakApply) << "the brake button is a picture only";
    EXPECT_FLOAT_EQ(bike().carSpeed, speed);
    hud->upState({-100.0f, -100.0f});  // released off every button: all pictures back to normal
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(isPressed(hud->buttonRenders[static_cast<std::size_t>(i)]));
    EXPECT_FALSE(isPressed(hud->brakeRenderer));
    // Each button stands in the same place, so the old one has to go before the next is touched.
    e.world().destroy(*e.world().find(c.name));
    frames(1);
  }
}

TEST_F(Hud, PauseStopsTheEndScreenTimerAndResumeRestartsIt) {
  auto& endScreen = e.world().createObject("GameOver");
  ride->GameOverController = endScreen;
  endScreen.setActive(false);
  // Two objects carry this name. This one is what the interface hides at the crash; the touchable
  // one made below stays active, so the pause can still be pressed.
  auto& pauseButton = e.world().createObject("pauseIngame");
  hud->pauseButton = pauseButton;

  const engine::Vec2 pause = buttonNamed("pauseIngame", -2.0f);
  const engine::Vec2 resume = buttonNamed("resume", 2.0f);
  // Raising the event plays the crash without riding into a car. No frame runs before the pause,
  // so the whole two seconds are still to come after resuming: closed at 1.9 s, open at 2.1 s.
  ride::playerBIKEControl::gameEnded.raise();
  EXPECT_FALSE(pauseButton.activeSelf()) << "the crash hides the in-ride controls";
  hud->upState(pause);
  EXPECT_FLOAT_EQ(e.time().timeScale, 0.0f);
  seconds(5.0f);
  EXPECT_FALSE(endScreen.activeSelf());
  hud->upState(resume);
  EXPECT_FLOAT_EQ(e.time().timeScale, 1.0f);
  seconds(1.9f);
  EXPECT_FALSE(endScreen.activeSelf());
  seconds(0.2f);
  EXPECT_TRUE(endScreen.activeSelf());
}

TEST_F(Hud, LeavingForTheMenuFromThePauseMenuRunsAtFullSpeed) {
  engine::LogCapture log;
  // The time scale belongs to the engine and not to the pause menu, so leaving has to set it back
  // from 0 to 1.
  hud->PausedClick();
  ASSERT_FLOAT_EQ(e.time().timeScale, 0.0f);
  EXPECT_TRUE(log.contains("Ad moment GamePause"));
  hud->MainMenuClick();
  EXPECT_FLOAT_EQ(e.time().timeScale, 1.0f);
  EXPECT_TRUE(log.contains("Ad moment GameplayHome"));
}

TEST_F(Hud, BackKeyTwiceClosesTheExitDialogueAndRestoresFullSpeed) {
  // The capture begins after SetUp has run its frames, so the messages checked below were written
  // during this test.
  engine::LogCapture log;
  auto& dialogue = addTemplate("ExitDialogue", "Untagged");
  dialogue.addComponent<ride::ExitButtonGameplayHandler>();
  auto* back = e.world().createObject("Back").addComponent<ride::GamePlaySceneBackHandler>();
  back->ExitDialogue = dialogue;
  frames(1);
  EXPECT_TRUE(log.contains("Ad moment GameplayStart")) << "the ride-start moment comes with the ride";

  e.input().press(engine::Key::Escape);
  // Held over two frames to show that one press counts once; a second count would close the
  // dialogue again.
  frames(2);
  e.input().release(engine::Key::Escape);
  frames(1);
  ASSERT_TRUE(back->ExitDialogueInstance);
  EXPECT_FLOAT_EQ(e.time().timeScale, ride::ExitButtonGameplayHandler::kCrawl);
  EXPECT_TRUE(log.contains("Instantiating Exit Dialogue"));
  EXPECT_TRUE(log.contains("Ad moment GameplayExitDialogue"));

  e.input().press(engine::Key::Escape);
  frames(1);
  e.input().release(engine::Key::Escape);
  frames(1);
  EXPECT_FALSE(back->ExitDialogueInstance);
  EXPECT_FLOAT_EQ(e.time().timeScale, 1.0f);
  EXPECT_TRUE(log.contains("Destroy Exit Dialogue"));
  // An empty reference alone would not prove that the clone is gone, so the scene is searched as
  // well.
  EXPECT_EQ(countNamed("ExitDialogue(Clone)"), 0);
}

TEST_F(Hud, EndScoreCountsUpPaysTheCoinsAndMarksANewBest) {
  ride->setEnabled(false);  // the ride is over: its read-outs stand still
  ride::GamePlayController::collectedCoinsCounts = 12;
  ride::GamePlayController::distanceTravelled = 340;
  store.setInt(keys::TotalCoins, 5);
  store.setFloat(keys::BestDistance, 300.0f);
  auto& screen = e.world().createObject("EndScreen");
  // Closed while it is put together, so that the display has its texts and buttons by the time the
  // screen opens.
  screen.setActive(false);
  auto* display = screen.addComponent<ride::EndScoreDisplayer>();
  auto text = [&](const char* name) {
    return e.world().createObject(name, &screen.transform()).addComponent<engine::WorldText>();
  };
  display->coinsText = text("coins");
  display->distancetext = text("distance");
  display->bestDistanceText = text("best");
  auto& again = e.world().createObject("PlayAgain", &screen.transform());
  again.transform().setLocalPosition({1.0f, 2.0f, 0.0f});
  display->playAgainButton = again;
  auto& sticker = e.world().createObject("NewSticker", &screen.transform());
  sticker.setActive(false);
  display->NewSticker = sticker;

  screen.setActive(true);
  EXPECT_EQ(store.getInt(keys::TotalCoins), 17) << "the collected coins are paid at once";
  // The button's own place is x = 1 and it waits 40 further along, hence 41.
  EXPECT_FLOAT_EQ(again.transform().localPosition().x, 41.0f) << "the button waits aside";
  // The parts finish one after another: the coins are counted by 2.3 s, the distance by 3.4 s, and
  // the button is home by 4.9 s.
  seconds(2.3f);
  EXPECT_EQ(display->coinsText->text, "12");
  seconds(1.1f);
  EXPECT_EQ(display->distancetext->text, "340m");
  EXPECT_TRUE(sticker.activeSelf());
  EXPECT_FLOAT_EQ(store.getFloat(keys::BestDistance), 340.0f);
  EXPECT_EQ(display->bestDistanceText->text, "340m");
  seconds(1.5f);
  EXPECT_NEAR(again.transform().localPosition().x, 1.0f, 1e-3f) << "and slides back in";
}

// As the ride does it: the screen opens and, in the same call, the ride stores the new best.
TEST_F(Hud, ANewBestIsMarkedAlthoughTheRideStoresItAsTheScreenOpens) {
  ride->setEnabled(false);  // the ride is over: its distance stands
  struct Case {
    int best, travelled;
    bool marked;
  };
  // Equalling the best is not a new best, whereas with a best of 0 even 5 m is one.
  for (const Case c :
       {Case{300, 340, true}, Case{300, 300, false}, Case{300, 120, false}, Case{0, 5, true}}) {
    store.setInt(keys::BestDistance, c.best);
    ride::GamePlayController::distanceTravelled = c.travelled;
    auto& screen = e.world().createObject("EndScreen");
    screen.setActive(false);
    auto* display = screen.addComponent<ride::EndScoreDisplayer>();
    auto& sticker = e.world().createObject("NewSticker", &screen.transform());
    sticker.setActive(false);
    display->NewSticker = sticker;
    // The order matters: the screen opens first, and gameOverStatus() then stores the new best. A
    // display that read the record only when it shows the sticker would compare 340 with 340 and
    // mark nothing.
    screen.setActive(true);
    hud->gameOverStatus();
    seconds(4.0f);
    EXPECT_EQ(sticker.activeSelf(), c.marked) << c.travelled << " m against " << c.best;
    e.world().destroy(screen);
    frames(1);
  }
}

TEST_F(Hud, AnEndScreenButtonTakesNoTapUntilItHasSettled) {
  ride->setEnabled(false);
  auto& screen = e.world().createObject("EndScreen");
  screen.setActive(false);
  auto* display = screen.addComponent<ride::EndScoreDisplayer>();
  auto& again = e.world().createObject("PlayAgain", &screen.transform());
  again.transform().setPosition({0.0f, -500.0f, 10.0f});
  again.addComponent<engine::BoxCollider>()->setSize({0.8f, 0.8f, 0.2f});
  display->playAgainButton = again;
  screen.setActive(true);
  display->showButtons();  // straight to the slide
  // The tap aims at the button's present position. The picture is read between press and release
  // because the release puts it back, and entry 0 is the one that PlayAgain lights. Releasing far
  // off the screen hits no button, so no action starts.
  auto tapWhereItIs = [&] {
    const engine::Vec3 p = camera->worldToScreenPoint(again.transform().position());
    hud->downState({p.x, p.y});
    const bool taken = isPressed(hud->buttonRenders[0]);
    hud->upState({-1000.0f, -1000.0f});
    return taken;
  };
  seconds(0.25f);  // half-way in, where a finger may find it
  EXPECT_FALSE(tapWhereItIs()) << "a sliding button takes no tap";
  seconds(0.5f);
  EXPECT_NEAR(again.transform().position().x, 0.0f, 1e-3f);
  EXPECT_TRUE(tapWhereItIs()) << "once settled it does";
}

}  // namespace

namespace {

TEST_F(Hud, LevelCompleteUnlocksTheNextLevelOnlyFromTheLastUnlockedOne) {
  struct Case {
    int selected, unlocked, total, unlockedAfter;
  };
  constexpr int Max = std::numeric_limits<int>::max();  // a hand-edited store: nothing wraps
  // Levels count from 0: with 3 unlocked the last one is level 2, and completing it gives 4, while
  // completing level 1 changes nothing. With 9 of 9 unlocked the count stays at the total, and at
  // the largest int adding 1 would overflow.
  for (const Case c : {Case{2, 3, 10, 4}, Case{1, 3, 10, 3}, Case{8, 9, 9, 9}, Case{Max, Max, Max, Max}}) {
    store.setInt(keys::SelectedLevel, c.selected);
    store.setInt(keys::UnlockedLevelsCount, c.unlocked);
    store.setInt(keys::TotalLevels, c.total);
    // The screen must exist before the frame below, in which the handler looks it up.
    auto& complete = e.world().createObject("GameCompleteScreen");
    auto* screens = e.world().createObject("Screens").addComponent<ride::GameplayScreensHandler>();
    frames(1);
    EXPECT_FALSE(complete.activeSelf()) << "found by name and hidden";
    ride::GameplayScreensHandler::LevelDidCompleted();
    EXPECT_TRUE(complete.activeSelf());
    EXPECT_FLOAT_EQ(e.time().timeScale, ride::GameplayScreensHandler::kScreenTimeScale);
    ride::GameplayScreensHandler::LevelDidCompleted();  // shown already: nothing more
    EXPECT_EQ(store.getInt(keys::UnlockedLevelsCount), c.unlockedAfter) << "level " << c.selected;
    e.world().destroy(complete);
    e.world().destroy(screens->object());
    // The time scale outlives the destroyed screen and would otherwise carry over into the next
    // case.
    e.time().timeScale = 1.0f;
    frames(1);
  }
}

}  // namespace
