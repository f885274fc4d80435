// The menu scenes in another language: every caption the main menu, the loading screen and the
// ride's 3D buttons show comes from the packed sheets, and follows a switch.
#include "content/scenes/HudButtons.h"
#include "content/scenes/MenuScenes.h"
#include "core/StoreKeys.h"
#include "data/LanguageService.h"
#include "data/TranslationController.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WorldText.h"
#include "menus/RandomHelp.h"
#include "ride/GamePlayController.h"
#include "ride/NitrousIndicator.h"
#include "ride/UIControl.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace data {
namespace {

// Runs real scenes on an engine whose device language is German, with the packed sheets. German
// captions are therefore expected until a test switches.
class MenuLanguage : public ::testing::Test {
 protected:
  MenuLanguage() : engine({.dataDir = folder.path().string()}) {
    // Settings are installed first because the language service's memory is built on this store.
    engine::SettingsStore& store = engine::SettingsService::install(engine).store();
    engine.addSystem(std::make_unique<engine::UiSystem>(engine));
    engine.addSystem(std::make_unique<LanguageService>(engine, engine::Resources::packed(),
                                                       std::make_unique<StoredLanguageMemory>(store),
                                                       DeviceLanguageOfIso("de")));
  }

  // Hidden objects are searched too. A missing object or text comes back as a marker in
  // parentheses, so a failed comparison says what was absent and no null pointer is followed.
  std::string caption(const std::string& objectName) {
    engine::Object* o = engine.world().findIncludingInactive(objectName);
    if (o == nullptr) return "(no " + objectName + ")";
    auto* text = o->getComponentInChildren<engine::Text>(true);
    return text ? text->text : "(no text)";
  }

  // The caption of a 3D button (its "Caption" child) or a 3D text.
  std::string caption3d(const std::string& objectName) {
    engine::Object* o = engine.world().findIncludingInactive(objectName);
    if (o == nullptr) return "(no " + objectName + ")";
    // 3D captions are a separate component type that the lookup for flat text does not find, hence
    // a second helper with the same markers.
    auto* text = o->getComponentInChildren<engine::WorldText>(true);
    return text ? text->text : "(no text)";
  }

  // A key without a translation is shown as "MISSING LANG:" and the key. Searching from position 0
  // finds it as a prefix, in flat and 3D texts alike, hidden ones included, and the object's name
  // is printed on failure.
  void expectNoGaps() {
    for (engine::Text* text : engine.world().findObjectsOfType<engine::Text>(true)) {
      EXPECT_EQ(text->text.rfind("MISSING LANG:", 0), std::string::npos) << text->object().name();
    }
    for (engine::WorldText* text : engine.world().findObjectsOfType<engine::WorldText>(true)) {
      EXPECT_EQ(text->text.rfind("MISSING LANG:", 0), std::string::npos) << text->object().name();
    }
  }

  // Declared before the engine because the engine's constructor argument uses its path. Members
  // are destroyed in reverse order, so the engine is gone before the folder is removed.
  testing_support::TempFolder folder;
  engine::Engine engine;
};

TEST_F(MenuLanguage, MainMenuSpeaksTheDevicesLanguageAndFollowsASwitch) {
  content::buildMainMenuScene(engine.world());
  EXPECT_EQ(caption("Play"), "SPIELEN");
  EXPECT_EQ(caption("Hint"), "Esc oder Gamepad B: Spiel verlassen");
  EXPECT_EQ(caption("Question"), "Spiel verlassen?");
  expectNoGaps();

  // This controller is made after the scene, on an object of its own, and captions built earlier
  // must still follow its switch.
  auto* menu = engine.world().createObject("LanguageMenu").addComponent<TranslationController>();
  menu->ChangeLanguageTo("ES");
  EXPECT_EQ(caption("Play"), "JUGAR");
  expectNoGaps();
}

TEST_F(MenuLanguage, PickingALanguageInTheBarSwitchesStoresAndMarksIt) {
  content::buildMainMenuScene(engine.world());
  // The entries of the language bar are objects named by their language code.
  engine::Object* spanish = engine.world().findIncludingInactive("ES");
  ASSERT_NE(spanish, nullptr);
  auto* pick = spanish->getComponentInChildren<engine::Button>(true);
  ASSERT_NE(pick, nullptr);
  // Each checked entry shows its language's own name: Spanish reads "Español" even while the menu
  // is German.
  EXPECT_EQ(caption("ES"), "Español");
  // Runs the click handlers directly, so no pointer position or layout is involved.
  pick->onClick.invoke();
  EXPECT_EQ(caption("Play"), "JUGAR");
  // One pick writes two settings, the code as text and a number under a separate key.
  EXPECT_EQ(engine::SettingsService::of(engine).getString(core::StoreKeys::LanguageText), "ES");
  EXPECT_EQ(engine::SettingsService::of(engine).getInt(core::StoreKeys::LanguageSound), 2);
  EXPECT_TRUE(spanish->getComponent<engine::Toggle>()->isOn());
  // German was the starting language, so its mark has to go when Spanish gets one.
  EXPECT_FALSE(engine.world().findIncludingInactive("DE")->getComponent<engine::Toggle>()->isOn());
}

TEST_F(MenuLanguage, TheLanguageBarClosesByItsOwnButton) {
  content::buildMainMenuScene(engine.world());
  engine::Object* bar = engine.world().findIncludingInactive("TranslationBar");
  ASSERT_NE(bar, nullptr);
  // The search includes inactive objects, so the controller is found even if it sits on a hidden
  // one.
  engine.world().findObjectOfType<TranslationController>(true)->ShowTranslationBar();
  // Without a bar that is really showing, the final check would pass even if the button did
  // nothing.
  ASSERT_TRUE(bar->activeInHierarchy());
  EXPECT_EQ(caption("Close"), "SCHLIESSEN");
  engine::Object* close = engine.world().findIncludingInactive("Close");
  ASSERT_NE(close, nullptr);
  close->getComponent<engine::Button>()->onClick.invoke();
  EXPECT_FALSE(bar->activeInHierarchy());
}

TEST_F(MenuLanguage, TheRidesThreeDButtonsFollowTheLanguage) {
  engine::Object& hudObject = engine.world().createObject("Hud");
  auto* hud = hudObject.addComponent<ride::UIControl>();
  engine::Object& rideUi = engine.world().createObject("rideUi");
  engine::Object& endScreen = engine.world().createObject("GameOver");
  // Hidden before its buttons are built, so their captions first have to appear in whatever
  // language is current when the screen is shown.
  endScreen.setActive(false);
  auto* ride = engine.world().createObject("gameScenario").addComponent<ride::GamePlayController>();
  ride->setEnabled(false);  // only the interface is under test
  auto* nitrous = hudObject.addComponent<ride::NitrousIndicator>();
  // The builders take the interface, the ride and the nitrous indicator by reference, so these
  // components must exist first.
  content::buildHudButtons(engine.world(), *hud, rideUi, *ride, *nitrous);
  content::buildEndScreenButtons(engine.world(), endScreen, *hud);
  EXPECT_EQ(caption3d("NitrousButton"), "NITRO");
  EXPECT_EQ(caption3d("CoinsBox"), "MÜNZEN");
  expectNoGaps();

  auto* menu = engine.world().createObject("LanguageMenu").addComponent<TranslationController>();
  // The switch happens while the end screen is still hidden. Its captions are checked only after
  // it is activated further down.
  menu->ChangeLanguageTo("ES");
  EXPECT_EQ(caption3d("CoinsBox"), "MONEDAS");
  EXPECT_EQ(caption3d("CameraChangeAngleBtn"), "CÁM");
  // Hidden captions take the language when they are shown.
  endScreen.setActive(true);
  EXPECT_EQ(caption3d("fShare"), "COMPARTIR");
  EXPECT_EQ(caption3d("PlayAgain"), "OTRA VEZ");
  engine::Object* pause = engine.world().findIncludingInactive("PausePanel");
  ASSERT_NE(pause, nullptr);
  // The pause panel is activated only after the switch, so its captions show the same late update
  // as the end screen.
  pause->setActive(true);
  EXPECT_EQ(caption3d("resume"), "SEGUIR");
  EXPECT_EQ(caption3d("Title"), "PAUSA");
  expectNoGaps();
}

TEST_F(MenuLanguage, LoadingTipsAreInTheCurrentLanguage) {
  content::buildLoadingScene(engine.world());
  EXPECT_EQ(caption("Title"), "LADEN");
  auto* tips = engine.world().findObjectOfType<menus::RandomHelp>(true);
  ASSERT_NE(tips, nullptr);
  // Taking the front of an empty vector is undefined, so the test stops here if there are no tips.
  ASSERT_FALSE(tips->texts.empty());
  EXPECT_EQ(tips->texts.front(), "Zum Lenken neigen, oder A / D, Pfeile oder Gamepad-Stick.");
  expectNoGaps();
}

}  // namespace
}  // namespace data
