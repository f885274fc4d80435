// The main menu's own controls in the whole game: the sound switch and the mixer groups, the
// quality buttons and drop-down, the volumes, the clicks, the name, the rate-us rhythm; and the
// help and tutorial components on a small engine of their own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/sounds/RideSounds.h"
#include "core/StoreKeys.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "menus/ButtonClickSound.h"
#include "menus/GuestController.h"
#include "menus/MainMenuButtons.h"
#include "menus/MainMenuHelp.h"
#include "menus/SettingController.h"
#include "menus/TOLVApplication.h"
#include "menus/TutorialManager.h"
#include "tests/menus/MenuTestRun.h"

namespace {

using menus::test::GameRun;
using menus::test::kFrame;
using testing_support::TempFolder;
namespace keys = core::StoreKeys;

// The helpers are public because the control table further down calls them through a MainMenu&,
// which protected access would not allow even inside a derived test.
class MainMenu : public ::testing::Test {
 protected:
  MainMenu() { engine::Log::setEchoToStderr(false); }
  ~MainMenu() override { engine::Log::setEchoToStderr(true); }

 public:
  // The main menu opened on what the store holds now.
  void openMenu() {
    // Written on every opening, since several tests empty the store between two openings.
    run.store().setInt(keys::ForFirstTime, 100);
    run.open("MainMenu");
    run.stepSeconds(0.1f);
  }
  // The main menu with its settings panel open.
  void openSettings() {
    openMenu();
    on<engine::Button>("Settings").press();
    // Gives the freshly opened panel a frame before a test reads its controls.
    run.step();
  }
  engine::AudioMixer& mixer() { return run.engine().system<engine::AudioSystem>()->mixer(); }
  engine::RenderSystem& render() { return *run.engine().system<engine::RenderSystem>(); }
  menus::SettingController& settings() {
    return *run.find("MainMenuController")->getComponent<menus::SettingController>();
  }
  // Searches inactive objects as well, because many controls sit in panels or dialogues that are
  // closed at the time. The name is printed when nothing is found.
  template <typename C>
  C& on(const char* name) {
    engine::Object* o = run.engine().world().findIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->getComponent<C>();
  }
  // Asks for the hierarchy's state, so a label inside a closed panel counts as not shown even if
  // its own flag is on. An object that does not exist counts as not shown too.
  bool shown(const char* name) {
    engine::Object* o = run.engine().world().findIncludingInactive(name);
    return o && o->activeInHierarchy();
  }
  engine::PointerEvent tap;  // a tap, for controls that only take the pointer

 protected:
  TempFolder folder;
  engine::LogCapture log;
  GameRun run{folder.path().string()};
};

TEST_F(MainMenu, TheSoundSwitchFollowsItsInvertedKeyAndMutesBothMixerGroups) {
  // The key is inverted: 1 means silent, while 0 and a missing key both mean sound on.
  const struct {
    int stored;  // -1: never written
    bool on;
  } cases[] = {{-1, true}, {0, true}, {1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // The marker -1 skips the write, so the first case really opens on a missing key.
    if (c.stored >= 0) run.store().setInt(keys::SoundOn, c.stored);
    openSettings();
    EXPECT_EQ(settings().isSoundOn, c.on);
    EXPECT_EQ(shown("SoundOnLabel"), c.on);
    EXPECT_EQ(shown("SoundOffLabel"), !c.on);
    EXPECT_EQ(mixer().isMuted("Effects"), !c.on);
    EXPECT_EQ(mixer().isMuted("Music"), !c.on);
    auto& toggle = on<engine::Toggle>("SoundSwitch");
    EXPECT_EQ(toggle.isOn(), c.on);
    EXPECT_EQ(shown("SoundOnIcon"), c.on);
    EXPECT_EQ(shown("SoundOffIcon"), !c.on);

    toggle.onPointerClick(tap);
    // Takes the pointer path a player's tap takes; the step then lets the icons and audio sources
    // catch up with the new state.
    run.step();
    // Traced for a stored 1: the menu opens silent, and the tap stores 0 and turns the sound on.
    EXPECT_EQ(run.store().getInt(keys::SoundOn), c.on ? 1 : 0) << "one press stores the other state";
    EXPECT_EQ(toggle.isOn(), !c.on);
    EXPECT_EQ(shown("SoundOnIcon"), !c.on) << "the icons follow the toggle";
    EXPECT_EQ(shown("SoundOffIcon"), c.on);
    EXPECT_EQ(mixer().isMuted("Effects"), c.on);
    // The array may hold empty entries, which are skipped. c.on is the state before the tap, so a
    // source that was on is now expected at volume 0.
    for (const auto& source : settings().audioSourceArr)
      if (source) {
        EXPECT_FLOAT_EQ(source->volume, c.on ? 0.0f : 1.0f);
      }
    // Clears the key, so that no case inherits what the tap before it stored.
    run.store().deleteAll();
  }
}

// The three buttons are not consecutive levels: 0, 1 and 2 map to 0, 3 and 5. Numbers outside that
// range, such as 7 and -1, must leave the level alone.
TEST_F(MainMenu, TheQualityButtonsPickLevelsZeroThreeAndFiveForTheRunOnly) {
  openMenu();
  const struct {
    int num;
    int level;  // -1: unchanged
    const char* line;
  } cases[] = {{0, 0, "quality setting is Simple"},
               {1, 3, "quality setting is Beautiful"},
               {2, 5, "quality setting is Fantastic"},
               {7, -1, nullptr},
               {-1, -1, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    // Level 2 is one that no button picks, so an unchanged level can be told from a chosen one.
    // The log is emptied for the same reason: an earlier line must not satisfy this case.
    render().setQualityLevel(2);
    log.clear();
    settings().SetQualitySettings(c.num);
    EXPECT_EQ(render().qualityLevel(), c.level < 0 ? 2 : c.level);
    if (c.line) {
      EXPECT_TRUE(log.contains(c.line));
    }
  }
  // A missing key passes, and so does another value, because opening the menu may store a level of
  // its own. Only the 5 picked by the last valid button would show that the buttons store their
  // choice.
  EXPECT_FALSE(run.store().hasKey(keys::QualityLevel) && run.store().getInt(keys::QualityLevel) == 5)
      << "not stored";
}

TEST_F(MainMenu, TheQualityDropDownStoresAndAppliesItsChoiceAndResetsToOne) {
  log.clear();
  // Out-of-range values are pulled to the nearest end: 9 becomes 5 and -3 becomes 0. Since -1
  // marks the missing key, the negative case has to use another number.
  const struct {
    int stored;
    int shown;
  } cases[] = {{-1, 0}, {4, 4}, {9, 5}, {-3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    if (c.stored != -1) run.store().setInt(keys::QualityLevel, c.stored);
    openSettings();
    auto& dropdown = on<engine::Dropdown>("QualityDropdown");
    EXPECT_EQ(dropdown.value(), c.shown);
    EXPECT_EQ(run.store().getInt(keys::QualityLevel), c.shown) << "stored back as shown";
    EXPECT_EQ(render().qualityLevel(), c.shown);
    // Compares a setting taken from the level's table entry, so the level must really be applied
    // and not merely remembered as a number.
    EXPECT_EQ(render().quality().renderScale, engine::qualityLevel(c.shown)->renderScale);
    // Store and renderer are read with no step in between, so the change callback has to do both
    // at once.
    dropdown.setValue(2);
    EXPECT_EQ(run.store().getInt(keys::QualityLevel), 2);
    EXPECT_EQ(render().qualityLevel(), 2);
    // Reset goes to level 1, not to the 0 that a missing key shows, and it is stored and applied
    // like any other choice.
    on<engine::Button>("ResetSettings").press();
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(run.store().getInt(keys::QualityLevel), 1);
    EXPECT_EQ(render().qualityLevel(), 1);
    run.store().deleteAll();
  }
}

TEST_F(MainMenu, VolumesAreDecibelsOnTheMixerGroupsWithTheirTextsAndReset) {
  // Only the music volume is stored before opening, which lets one pass cover a stored value and a
  // missing one.
  run.store().setFloat(keys::BackgroundMusicVolume, -20.0f);
  openSettings();
  EXPECT_EQ(mixer().getFloat("MusicVolume"), -20.0f);
  EXPECT_EQ(mixer().getFloat("EffectsVolume"), 0.0f) << "absent reads 0 dB";
  EXPECT_FLOAT_EQ(on<engine::Slider>("MusicSlider").value(), -20.0f);
  EXPECT_EQ(on<engine::Text>("MusicSliderValue").text, "-20 dB");

  // One slider change has to reach three places: the store, the mixer parameter and the text
  // beside the slider.
  on<engine::Slider>("EffectsSlider").setValue(-6.0f);
  EXPECT_FLOAT_EQ(run.store().getFloat(keys::EffectsVolume), -6.0f);
  EXPECT_EQ(mixer().getFloat("EffectsVolume"), -6.0f);
  EXPECT_EQ(on<engine::Text>("EffectsSliderValue").text, "-6 dB");

  // Zero decibels is unchanged loudness, not silence, so the reset brings both groups back to
  // their normal level.
  on<engine::Button>("ResetSettings").press();
  for (auto key : {keys::BackgroundMusicVolume, keys::EffectsVolume})
    EXPECT_EQ(run.store().getFloat(key), 0.0f);
  EXPECT_EQ(mixer().getFloat("MusicVolume"), 0.0f);
  EXPECT_EQ(mixer().getFloat("EffectsVolume"), 0.0f);
}

// A click must play through the Effects group, because the sound switch mutes groups and would
// miss a click routed elsewhere.
TEST_F(MainMenu, EveryKindOfControlClicksThroughTheEffectsGroup) {
  openSettings();
  struct Control {
    const char* name;
    std::function<void(MainMenu&)> use;
  };
  // Each use moves its control away from what an empty store shows, such as the drop-down from 0
  // to 3, so there is a real change to click for.
  const Control controls[] = {
      {"SoundSwitch", [](MainMenu& t) { t.on<engine::Toggle>("SoundSwitch").onPointerClick(t.tap); }},
      {"QualityDropdown", [](MainMenu& t) { t.on<engine::Dropdown>("QualityDropdown").setValue(3); }},
      {"MusicSlider", [](MainMenu& t) { t.on<engine::Slider>("MusicSlider").setValue(-30.0f); }},
  };
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    auto& click = on<menus::ButtonClickSound>(c.name);
    ASSERT_TRUE(click.Audio);
    EXPECT_EQ(click.Audio->mixerGroup, "Effects");
    // Silence beforehand makes the check after the use meaningful. No step runs between the two,
    // so the sound has to start within the control's own call.
    EXPECT_FALSE(click.Audio->isPlaying());
    c.use(*this);
    EXPECT_TRUE(click.Audio->isPlaying());
  }
  // A toggle clicks too.
  auto& toggleObject = run.engine().world().createObject("SomeToggle");
  // The toggle and the clip are both in place before the step that starts the click component. The
  // value is then set from code, which shows that clicking does not depend on a pointer.
  toggleObject.addComponent<engine::Toggle>();
  auto* click = toggleObject.addComponent<menus::ButtonClickSound>();
  click->Clip = content::clickClip();
  run.step();
  toggleObject.getComponent<engine::Toggle>()->setIsOn(true);
  EXPECT_TRUE(click->Audio->isPlaying());
}

// The name check happens when the menu opens, so the test opens it three times: as a new guest, as
// a guest who typed nothing, and as a named player.
TEST_F(MainMenu, AGuestIsAskedForANameAndGreetedOnceItIsTyped) {
  openMenu();
  EXPECT_EQ(run.store().getString(keys::UserName), "GUEST") << "written at the first check";
  EXPECT_TRUE(shown("Bar")) << "the name entry is open";
  auto& field = on<engine::InputField>("NameInput");
  field.setText("");
  on<engine::Button>("NameOk").press();
  run.step();
  // Confirming without a name still closes the bar but keeps GUEST, which is what makes the next
  // opening ask again.
  EXPECT_EQ(run.store().getString(keys::UserName), "GUEST") << "nothing typed";
  EXPECT_FALSE(shown("Bar")) << "the bar closed";

  openMenu();
  EXPECT_TRUE(shown("Bar")) << "still a guest: asked again";
  on<engine::InputField>("NameInput").setText("Ana");
  on<engine::Button>("NameOk").press();
  EXPECT_EQ(run.store().getString(keys::UserName), "Ana");
  openMenu();
  EXPECT_FALSE(shown("Bar"));
  auto& hello = on<engine::Text>("HelloName");
  // The greeting is hidden or shown by enabling its text component, so that flag is checked as
  // well as the words.
  EXPECT_TRUE(hello.enabled());
  EXPECT_EQ(hello.text, "Ana");
}

TEST_F(MainMenu, TheRateUsPromptShowsOnTheSecondFourthSeventhAndTenthStart) {
  // The argument counts the starts before this one, from zero: 1, 3, 6 and 9 stand for the second,
  // fourth, seventh and tenth start.
  for (int c = 0; c < 11; ++c)
    EXPECT_EQ(menus::MainMenuButtons::rateUsDue(c), c == 1 || c == 3 || c == 6 || c == 9) << c;
  // The counter is static and survives from test to test, so it must be set to 0 or the pattern
  // below would start at a random point.
  menus::TOLVApplication::MainMenuDisplayCount = 0;
  // Four openings cover counts 0 to 3. The list has to end on a start that prompts, because the
  // Later button is pressed after the loop.
  const bool expected[] = {false, true, false, true};
  for (bool prompt : expected) {
    openMenu();
    EXPECT_EQ(shown("RateUsDialogue"), prompt) << menus::TOLVApplication::MainMenuDisplayCount;
  }
  on<engine::Button>("RateLater").press();
  EXPECT_FALSE(shown("RateUsDialogue"));
}

TEST_F(MainMenu, StoreAndProductsOpenTheirScenesAndComeBackHere) {
  openMenu();
  on<engine::Button>("Store").press();
  // The return scene is checked before the wait, so the press itself must have stored it while the
  // main menu was still open.
  EXPECT_EQ(run.store().getString(keys::StoreBackScene), "MainMenu");
  EXPECT_TRUE(run.stepUntil([this] { return run.scene() == "Store"; }, 3.0f));
  openMenu();
  on<engine::Button>("Products").press();
  EXPECT_EQ(run.store().getString(keys::ProductBackScene), "MainMenu");
  EXPECT_TRUE(run.stepUntil([this] { return run.scene() == "ProductPurchase"; }, 3.0f));
}

TEST_F(MainMenu, LevelsOpensTheLevelScreenThroughTheLoadingScene) {
  openMenu();
  on<engine::Button>("Levels").press();
  EXPECT_TRUE(run.stepUntil([this] { return run.scene() == "LevelSelection"; }, 3.0f));
  // The exact list shows that the loading scene was visited once and nothing else came between the
  // menu and the level screen.
  EXPECT_EQ(run.visited(),
            (std::vector<std::string>{"MainMenu", std::string(menus::TOLVApplication::kLoadingScene),
                                      "LevelSelection"}));
}

TEST_F(MainMenu, TheGarageTellsHowLockedBicyclesAreBoughtSevenSecondsInOncePerInstall) {
  // Both passes use the same store, so what the first pass records is what keeps the help away in
  // the second.
  for (bool first : {true, false}) {
    SCOPED_TRACE(first);
    openMenu();
    // Sends the garage message by name to the object, without going through a button.
    run.find("Garage")->sendMessage("NextClickVSelectGarage");
    // Checks on both sides of the seven seconds: 6.8 s is too early and 7.2 s is late enough.
    run.stepSeconds(6.8f);
    EXPECT_FALSE(shown("CoinsHelp"));
    run.stepSeconds(0.4f);
    EXPECT_EQ(shown("CoinsHelp"), first);
    if (first) on<engine::Button>("CoinsHelp").press();
    EXPECT_FALSE(shown("CoinsHelp")) << "a tap puts it away";
    // The key must read 1 after the pass without help too, so a later visit does not clear it.
    EXPECT_EQ(run.store().getInt(keys::FirstTimeTruck), 1);
  }
}

// The ride's tutorial in the whole game, taught by the ride's real controls.
class RideTutorial : public MainMenu {
 public:
  // Opening Gameplay again starts a new ride on the same store, which is how the tests below tell
  // a finished tutorial from one that was cut short.
  void ride() {
    run.store().setInt(keys::ForFirstTime, 100);
    run.open("Gameplay");
    run.step();
  }
  // Waits for a panel to appear or to go away, depending on `on`, and returns false if that has
  // not happened within the given seconds.
  bool waitFor(const char* panel, bool on, float seconds) {
    return run.stepUntil([&] { return shown(panel) == on; }, seconds);
  }
  engine::Input& input() { return run.engine().input(); }
};

TEST_F(RideTutorial, EachStepIsDoneByTheFirstRealUseOfItsControlAndTheFinishedTutorialStaysAway) {
  ride();
  EXPECT_FALSE(shown("TutorialWelcome")) << "waits for its delay";
  ASSERT_TRUE(waitFor("TutorialWelcome", true, 1.0f));
  run.stepSeconds(1.5f);
  EXPECT_TRUE(shown("TutorialWelcome")) << "the welcome waits for its button";
  // The throttle held from before its step: the step is still read first.
  input().press(engine::Key::W);
  // W is already down when the first step appears, and the step may neither be skipped nor finish
  // at once because of it.
  on<engine::Button>("GotIt").press();
  ASSERT_TRUE(waitFor("TutorialDrive", true, 1.0f));
  EXPECT_TRUE(shown("TutorialDrivePointer"));
  run.stepSeconds(0.5f);
  EXPECT_TRUE(shown("TutorialDrive")) << "on screen for a moment before the held throttle counts";
  // The held key alone ends the step, with no new press: still there after half a second, gone
  // within one more.
  EXPECT_TRUE(waitFor("TutorialDrive", false, 1.0f));
  EXPECT_FALSE(shown("TutorialDrivePointer"));
  // Let go here so that the throttle does not stay held through the steps that follow.
  input().release(engine::Key::W);

  // hold(input, true) starts using the control and hold(input, false) lets it go, so keys and tilt
  // go through the same loop.
  struct Use {
    const char* step;
    const char* pointer;
    std::function<void(engine::Input&, bool)> hold;
  };
  const Use uses[] = {
      {"TutorialRace", "TutorialRacePointer",
       [](engine::Input& in, bool on) {
         on ? in.press(engine::Key::RightCtrl) : in.release(engine::Key::RightCtrl);
       }},
      {"TutorialBrake", "TutorialBrakePointer",
       [](engine::Input& in, bool on) { on ? in.press(engine::Key::S) : in.release(engine::Key::S); }},
      {"TutorialSteer", "TutorialSteerPointers",
       [](engine::Input& in, bool on) { in.setTilt(on ? 0.8f : 0.0f); }},
  };
  // The table order must match the tutorial's own order, because each round waits for the next
  // panel to appear by itself.
  for (const Use& use : uses) {
    SCOPED_TRACE(use.step);
    ASSERT_TRUE(waitFor(use.step, true, 3.0f));
    EXPECT_TRUE(shown(use.pointer));
    // Longer than the short reading time each step insists on, so the use below can count at once
    // and its 0.5 s limit is fair.
    run.stepSeconds(1.2f);
    EXPECT_TRUE(shown(use.step)) << "untouched, the step stays";
    use.hold(input(), true);
    EXPECT_TRUE(waitFor(use.step, false, 0.5f));
    use.hold(input(), false);
  }
  run.stepSeconds(0.1f);
  // The search covers inactive objects, so null means that the tutorial was removed and not merely
  // hidden.
  EXPECT_EQ(run.engine().world().findIncludingInactive("Tutorial"), nullptr) << "gone after the last step";
  EXPECT_EQ(run.store().getInt(keys::TutorialDone), 1);
  EXPECT_TRUE(shown("gameUi")) << "the ride went on under the tutorial";

  ride();
  // Twice the time in which the welcome had to appear on the first ride, so its absence is not
  // just a delay.
  run.stepSeconds(2.0f);
  EXPECT_EQ(run.engine().world().findIncludingInactive("Tutorial"), nullptr) << "not on the next ride";
}

TEST_F(RideTutorial, AControlTriedBeforeItsStepCountsForNothingPausingHidesItAndAnUnfinishedOneComesBack) {
  ride();
  ASSERT_TRUE(waitFor("TutorialWelcome", true, 1.0f));
  on<engine::Button>("GotIt").press();
  ASSERT_TRUE(waitFor("TutorialDrive", true, 1.0f));
  // Waits past the reading time first. Otherwise the wrong controls could be ignored for coming
  // too early, and the check would prove nothing.
  run.stepSeconds(1.2f);
  input().setTilt(-0.8f);  // the last step's control, while the first one is on screen
  input().press(engine::Key::S);
  run.stepSeconds(0.5f);
  EXPECT_TRUE(shown("TutorialDrive"));
  EXPECT_NE(run.engine().world().findIncludingInactive("Tutorial"), nullptr);
  input().setTilt(0.0f);
  input().release(engine::Key::S);
  // The first tap pauses the ride and the second resumes it; the step must return just where it
  // was.
  run.tap(engine::Key::P);
  EXPECT_FALSE(shown("TutorialDrive")) << "a paused ride shows its own panel";
  run.tap(engine::Key::P);
  EXPECT_TRUE(shown("TutorialDrive"));

  ride();  // this ride ended before the tutorial did
  // An unwritten key also reads 0, so this says only that the cut-short ride did not mark the
  // tutorial as done. The next ride then starts over from the welcome.
  EXPECT_EQ(run.store().getInt(keys::TutorialDone), 0);
  EXPECT_TRUE(waitFor("TutorialWelcome", true, 1.0f));
}

TEST_F(MainMenu, TheEndOfRideCardNamesTheLevelRiddenCountingFromOne) {
  run.store().setInt(keys::SelectedLevel, 2);
  run.open("Gameplay");
  run.step();
  // Switches the card on directly instead of riding to the end. It starts out inactive, so its
  // label needs the step below before its text can be read.
  run.engine().world().findIncludingInactive("GameOver")->setActive(true);
  run.step();
  // The stored level counts from 0, so 2 must read as \"Level 3\".
  EXPECT_EQ(on<engine::Text>("LevelRidden").text, "Level 3");
}

// The help overlays and the tutorial on a small engine.
class Help : public ::testing::Test {
 protected:
  // Binds store to the settings inside the engine's own service. This relies on e being declared
  // before store, so that the engine exists when the reference is made.
  Help() : store(e.addSystem(std::make_unique<engine::SettingsService>(engine::SettingsStore())).store()) {}
  // Stopping half a frame early absorbs rounding in the summed time: steps(kFrame) runs exactly
  // one frame, where a plain comparison with the total could slip to one more.
  void steps(float seconds) {
    for (float t = 0.0f; t < seconds - kFrame / 2; t += kFrame) e.frame(kFrame);
  }
  engine::Object& object(const char* name) { return e.world().createObject(name); }

  engine::Engine e{{.seed = 5}};
  engine::SettingsStore& store;
};

TEST_F(Help, TheFirstRunHelpShowsOnTheFirstLaunchOnly) {
  for (int launch : {1, 2}) {
    SCOPED_TRACE(launch);
    auto& bikes = object("bikes");
    auto& places = object("places");
    auto& holder = object("help");
    // The holder stays inactive while the component is added and linked, so the help cannot start
    // before both panels are set.
    holder.setActive(false);
    auto* help = holder.addComponent<menus::MainMenuHelp>();
    help->trainSelectionHelp = bikes;
    help->EnvirmentHelp = places;
    holder.setActive(true);
    steps(kFrame);
    EXPECT_EQ(bikes.activeSelf(), launch == 1);
    EXPECT_FALSE(places.activeSelf());
    // Called on the second launch too, where no help is showing; it must then leave the
    // environment help closed.
    help->hideTrainSelectionHelp();
    EXPECT_FALSE(bikes.activeSelf());
    EXPECT_EQ(places.activeSelf(), launch == 1) << "the environment help follows only a dismissed first one";
    EXPECT_EQ(store.getInt(core::StoreKeys::FirstTimeLaunch), 1);
    // Each launch gets fresh objects on the same store, and the step lets the destruction take
    // effect before the next round.
    for (engine::Object* o : {&bikes, &places, &holder}) e.world().destroy(*o);
    steps(kFrame);
  }
}

TEST_F(Help, TheDelayedHelpShowsSevenSecondsInOncePerInstall) {
  for (bool first : {true, false}) {
    auto& panel = object("panel");
    auto& holder = object("holder");
    holder.addComponent<menus::HelpController>()->Help = panel;
    // The panel is created active, so this first frame shows that the controller hides it at
    // start.
    steps(kFrame);
    EXPECT_FALSE(panel.activeSelf());
    // One frame plus 6.9 s stays just below seven seconds, and the 0.2 s further down goes past
    // them.
    steps(6.9f);
    EXPECT_FALSE(panel.activeSelf());
    steps(0.2f);
    EXPECT_EQ(panel.activeSelf(), first);
    e.world().destroy(panel);
    e.world().destroy(holder);
    steps(kFrame);
  }
}

TEST_F(Help, TheTutorialShowsItsStepsAfterTheirDelaysAndEndsAfterTheLast) {
  auto& parent = object("Tutorial");
  std::vector<engine::Object*> panels, pointers, done;
  auto* tutorial = object("manager").addComponent<menus::TutorialManager>();
  tutorial->TutorialUIParent = parent;
  // The three delays differ on purpose: a short one, a longer one, and zero for a step that must
  // appear as soon as the one before it is done.
  const float delays[] = {0.5f, 1.0f, 0.0f};
  for (float delay : delays) {
    panels.push_back(&e.world().createObject("step", &parent.transform()));
    pointers.push_back(&e.world().createObject("pointer", &parent.transform()));
    done.push_back(&e.world().createObject("done", &parent.transform()));
    // Panel, pointer and completion object all hang under the same parent, so removing the parent
    // at the end takes the steps with it.
    tutorial->Tutorial.push_back({.HelpGO = *panels.back(),
                                  .ControlGO = *pointers.back(),
                                  .GoOnCompletion = *done.back(),
                                  .Delay = delay});
  }
  auto* reporter = object("reporter").addComponent<menus::TutorialCompleteTests>();
  reporter->Manager = tutorial;

  steps(0.4f);
  EXPECT_FALSE(panels[0]->activeSelf()) << "waits for its delay";
  EXPECT_FALSE(pointers[0]->activeSelf()) << "the pointer is hidden at start";
  steps(0.2f);
  EXPECT_TRUE(panels[0]->activeSelf());
  EXPECT_TRUE(pointers[0]->activeSelf()) << "and shows with its step";
  // Step 0 is on screen, so a report for step 1 arrives out of order and must neither close the
  // current panel nor skip ahead.
  tutorial->TutorialHelpDidCompleted(1);
  EXPECT_TRUE(panels[0]->activeSelf()) << "another step's completion leaves the current one on screen";
  tutorial->TutorialHelpDidCompleted(0);
  EXPECT_FALSE(panels[0]->activeSelf());
  EXPECT_FALSE(pointers[0]->activeSelf());
  EXPECT_TRUE(done[0]->activeSelf());
  // The second delay runs from the completion of the first step: 0.9 s is short of its 1.0 s, and
  // 1.1 s is past it.
  steps(0.9f);
  EXPECT_FALSE(panels[1]->activeSelf());
  steps(0.2f);
  EXPECT_TRUE(panels[1]->activeSelf());
  // The reporter passes each control on to the manager as a fixed step index: this call finishes
  // index 1 and RacePressed finishes index 2.
  reporter->DriveCarPressed();  // step 1 done
  steps(kFrame);
  EXPECT_TRUE(panels[2]->activeSelf());
  reporter->RacePressed();  // the last step: the whole tutorial goes
  steps(kFrame);
  EXPECT_EQ(e.world().find("Tutorial"), nullptr);
}

}  // namespace

namespace {

TEST_F(Help, TheLevelLabelAndTheToggleIndicatorsShowWhatIsStored) {
  store.setInt(core::StoreKeys::SelectedLevel, 3);
  auto& label = object("label");
  auto* text = label.addComponent<engine::Text>();
  label.addComponent<menus::RefreshLevelNoOnStart>();
  auto& counted = object("counted");
  auto* countedText = counted.addComponent<engine::Text>();
  // The offset is added to the stored number for display only: a stored 3 shows as 3 without it
  // and as 4 with an offset of 1.
  counted.addComponent<menus::RefreshLevelNoOnStart>()->LevelNumberOffset = 1;
  auto& on = object("on");
  auto& off = object("off");
  auto& switchObject = object("switch");
  auto* toggle = switchObject.addComponent<engine::Toggle>();
  auto* indicators = switchObject.addComponent<menus::TogleHandler>();
  indicators->OnOn = on;
  indicators->OnOff = off;
  steps(kFrame);
  EXPECT_EQ(text->text, "Level 3");
  EXPECT_EQ(countedText->text, "Level 4") << "a screen counting its levels from 1";
  // Goes on, off and on again, so each indicator must be seen both appearing and disappearing. The
  // step after each change gives the handler a frame to follow the toggle.
  for (bool state : {true, false, true}) {
    toggle->setIsOn(state);
    steps(kFrame);
    EXPECT_EQ(on.activeSelf(), state);
    EXPECT_EQ(off.activeSelf(), !state);
  }
}

}  // namespace
