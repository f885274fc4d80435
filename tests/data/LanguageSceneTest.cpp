// The language switch in a scene: the service over real asset files and a real settings store,
// the text translators, the language menu, per-language pictures and the packed sheets.
#include "core/StoreKeys.h"
#include "data/GPTranslationController.h"
#include "data/LanguageService.h"
#include "data/LanguageSheet.h"
#include "data/LocalizationSettingsFile.h"
#include "data/LocalizedAsset.h"
#include "data/TextTranslator.h"
#include "data/TranslationController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/store/SettingsService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>

namespace data {
namespace {

// Written to disk as the Spanish picture in the asset test, which tells it by its width of 2 from
// the sprite of width 1 it replaces.
constexpr std::uint8_t kTwoPixelPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0xf4,
    0x22, 0x7f, 0x8a, 0x00, 0x00, 0x00, 0x0e, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0xf0, 0x1f, 0x04, 0x01, 0x10, 0xf8, 0x03, 0xfd, 0x4e, 0x95, 0xc1, 0x6f, 0x00,
    0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The sheets argument goes in as raw markup, so callers pass whole <string> elements, one for each
// sheet title.
std::string settingsRecord(const std::string& sheets) {
  return "<?xml version=\"1.0\"?>\n<LocalizationSettings>\n  <sheetTitles>" + sheets +
         "</sheetTitles>\n  <useSystemLanguagePerDefault>true</useSystemLanguagePerDefault>\n"
         "  <defaultLangCode>EN</defaultLangCode>\n</LocalizationSettings>\n";
}

// A sheet with the two keys the tests use. The texts are not escaped here, so they must hold no
// markup characters.
std::string sheet(const std::string& play, const std::string& title) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entries>\n  <entry name=\"MAIN_PLAY\">" + play +
         "</entry>\n  <entry name=\"MAIN_TITLE\">" + title + "</entry>\n</entries>\n";
}

// An engine with a settings store and assets in a temporary folder, an interface system and
// the language service over them; the device speaks `deviceIso`.
class SceneRig {
 public:
  // Only files are written here. The engine waits for the first engine() call, so a test can still
  // add, replace or remove assets and fill `stored`.
  SceneRig() {
    write("Languages/LocalizationSettings.xml", settingsRecord("<string>Main</string>"));
    write("Languages/EN_Main.xml", sheet("PLAY", "RIDE"));
    write("Languages/DE_Main.xml", sheet("SPIELEN", "FAHRT"));
    write("Languages/ES_Main.xml", sheet("JUGAR", "PASEO"));
  }

  // Replaces a file that is already there and makes missing folders. Binary mode matters because
  // the picture bytes go through here too and must not have line ends translated.
  void write(const std::string& name, const std::string& text) {
    const auto path = folder.path() / "assets" / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

  // The engine, made at first use so a test can change the files first.
  engine::Engine& engine(const std::string& deviceIso = "de") {
    // The device language counts only in the call that makes the engine; later calls return the
    // same engine and ignore the argument.
    if (!engine_) {
      engine_ = std::make_unique<engine::Engine>(
          engine::EngineConfig{.dataDir = (folder.path() / "data").string()});
      // The saved values go into the store before the language service is made over it, so a
      // language remembered from an earlier run is there when the service looks for it.
      engine::SettingsStore& store = engine::SettingsService::install(*engine_).store();
      for (const auto& [key, value] : stored) store.setString(key, value);
      // The engine owns the system; `ui` only points at it and stays null until the engine is
      // made.
      ui = &engine_->addSystem(std::make_unique<engine::UiSystem>(*engine_));
      engine_->addSystem(std::make_unique<LanguageService>(
          *engine_, engine::Resources(folder.path() / "assets"),
          std::make_unique<StoredLanguageMemory>(store), DeviceLanguageOfIso(deviceIso)));
    }
    return *engine_;
  }
  // Makes the engine, with a German device, if nothing has made it yet.
  engine::SettingsStore& store() { return engine::SettingsService::of(engine()); }

  engine::Text& translated(const std::string& name, const std::string& key) {
    engine::Object& o = engine().world().createObject(name);
    o.setActive(false);  // as in a scene: the key is set before the translator is enabled
    auto* text = o.addComponent<engine::Text>();
    // A marker that no sheet contains, so a test can tell a text left alone from a translated one.
    text->text = "(not translated)";
    o.addComponent<TextTranslator>()->KEY = key;
    o.setActive(true);
    return *text;
  }

  // Runs frames of 1/60 second until their sum reaches the given time, so it can run past it by a
  // part of a frame. For 0.4 seconds that is about 24 frames.
  void stepSeconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) engine().frame(1.0f / 60.0f);
  }

  testing_support::TempFolder folder;
  // Entries added after the first engine() call are not written.
  std::vector<std::pair<std::string, std::string>> stored;  // written to the store before the start
  engine::UiSystem* ui = nullptr;
  engine::LogCapture log;

 private:
  // Declared last so that it is destroyed first, while the log capture and the temporary folder
  // still exist.
  std::unique_ptr<engine::Engine> engine_;
};

// The fixture is itself one rig. Tests that need several separate starts make a local SceneRig for
// each row instead.
class LanguageScene : public ::testing::Test, public SceneRig {};

TEST_F(LanguageScene, StartLanguageFollowsTheStoreThenTheDeviceThenTheDefault) {
  struct Case {
    std::string deviceIso;
    std::string lastLanguage;  // "QRB_lastLanguage"; "" = none
    bool germanFile;
    std::string expected;
  };
  const Case cases[] = {
      {"de", "", true, "DE"},    // a German device, German sheet shipped
      {"de", "", false, "EN"},   // no German sheet: the default code
      {"de", "ES", true, "ES"},  // the last language switched to wins
      {"de", "FR", true, "DE"},  // a stored language without a sheet is passed over
      {"xx", "", true, "EN"},    // a culture that is no code reads as EN
      {"", "", true, "EN"},      // the invariant culture
  };
  // Each row needs its own rig, since the files, the store and the device language are fixed when
  // the engine is made.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceIso + " / " + c.lastLanguage);
    SceneRig scene;
    // An empty entry leaves the key unset instead of storing an empty text.
    if (!c.lastLanguage.empty()) scene.stored.emplace_back(core::StoreKeys::QRBLastLanguage, c.lastLanguage);
    if (!c.germanFile) std::filesystem::remove(scene.folder.path() / "assets/Languages/DE_Main.xml");
    Language& language = LanguageService::of(scene.engine(c.deviceIso)).language();
    EXPECT_EQ(LanguageCodeName(language.CurrentLanguage()), c.expected);
    // The language chosen at the start is written back, so a stored FR without a sheet is replaced
    // by DE.
    EXPECT_EQ(scene.store().getString(core::StoreKeys::QRBLastLanguage), c.expected);
    EXPECT_EQ(scene.ui->language(), c.expected) << "the interface takes the language's font";
  }
}

TEST_F(LanguageScene, TranslatorShowsTheKeyAndFollowsEverySwitch) {
  // Without this the German device would make the scene start in German.
  stored.emplace_back(core::StoreKeys::QRBLastLanguage, "EN");
  engine::Text& play = translated("Play", "MAIN_PLAY");
  engine::Text& missing = translated("Missing", "NOT_A_KEY");
  engine::Text& hidden = translated("Hidden", "MAIN_TITLE");
  EXPECT_EQ(play.text, "PLAY");
  EXPECT_EQ(missing.text, "MISSING LANG:NOT_A_KEY") << "a gap shows, it does not break the screen";
  hidden.object().setActive(false);

  engine::Object& menu = engine().world().createObject("LanguageMenu");
  auto* controller = menu.addComponent<TranslationController>();
  engine::Object& blackout = engine().world().createObject("Blackout");
  // Starts switched off, so finding it active after the click shows that the controller turned it
  // on.
  blackout.setActive(false);
  controller->blackout = blackout;

  // The code is given in lower case. It is stored as given under LanguageText, while the interface
  // gets the upper-case DE.
  controller->TranslationClick("de");
  EXPECT_EQ(play.text, "SPIELEN");
  EXPECT_EQ(store().getString(core::StoreKeys::LanguageText), "de");
  EXPECT_TRUE(blackout.activeSelf());
  EXPECT_EQ(ui->language(), "DE");
  EXPECT_EQ(hidden.text, "RIDE") << "inactive texts wait until they are shown again";
  // Enabling the object again is enough to bring its text up to date: MAIN_TITLE goes from RIDE to
  // FAHRT with no further switch.
  hidden.object().setActive(true);
  EXPECT_EQ(hidden.text, "FAHRT");

  // A switch made elsewhere reaches the translators through the scene notice.
  LanguageService::of(engine()).language().SwitchLanguage("ES");
  EXPECT_EQ(play.text, "JUGAR");
  EXPECT_EQ(hidden.text, "PASEO");
}

TEST_F(LanguageScene, CodeTextsInAnyCaseAndUnknownCodesFallToEnglish) {
  // Nothing is stored, so the scene starts in the device's German.
  engine::Text& play = translated("Play", "MAIN_PLAY");
  EXPECT_EQ(play.text, "SPIELEN");
  auto* controller = engine().world().createObject("Menu").addComponent<TranslationController>();
  controller->ChangeLanguageTo("en");
  EXPECT_EQ(play.text, "PLAY");
  // Moves away from English first; otherwise the unknown code below would leave PLAY in place and
  // its fall to English could not be seen.
  controller->ChangeLanguageTo("es");
  controller->ChangeLanguageTo("xx");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ERORR: There is no language: [XX]"));
  EXPECT_EQ(play.text, "PLAY");
  EXPECT_EQ(store().getString(core::StoreKeys::QRBLastLanguage), "EN");
}

TEST_F(LanguageScene, BrokenLanguageDataKeepsTheTextsAndIsNotRetried) {
  // Each row damages the files of a new rig and names a part of the error line that must follow.
  struct Case {
    std::string name;
    std::function<void(SceneRig&)> breakIt;
    std::string errorLine;
  };
  const Case cases[] = {
      {"a sheet other than the first is missing",
       [](SceneRig& s) {
         // The settings now list a second sheet, Shop, that has no file. The device is German, so
         // the error names DE_Shop even though DE_Main is fine.
         s.write("Languages/LocalizationSettings.xml",
                 settingsRecord("<string>Main</string><string>Shop</string>"));
       },
       "Languages/DE_Shop is missing"},
      {"no settings resource",
       [](SceneRig& s) {
         std::filesystem::remove(s.folder.path() / "assets/Languages/LocalizationSettings.xml");
       },
       "The language settings Languages/LocalizationSettings are missing"},
      {"a settings flag that is no flag",
       [](SceneRig& s) {
         s.write("Languages/LocalizationSettings.xml",
                 "<LocalizationSettings><useSystemLanguagePerDefault>yes</useSystemLanguagePerDefault></"
                 "LocalizationSettings>");
       },
       "useSystemLanguagePerDefault is \"yes\""},
      {"a sheet without entries",
       [](SceneRig& s) { s.write("Languages/DE_Main.xml", "<entries></entries>"); }, "DE_Main"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneRig scene;
    // Must come before translated(), which makes the engine.
    c.breakIt(scene);
    engine::Text& first = scene.translated("First", "MAIN_PLAY");
    EXPECT_EQ(first.text, "(not translated)");
    EXPECT_TRUE(scene.log.contains(engine::LogLevel::Error, c.errorLine));
    // Taken after the first failure. The second translator and the direct call below must not
    // raise it, which shows that the failure is remembered and not repeated.
    const int errors = scene.log.count(engine::LogLevel::Error);
    engine::Text& second = scene.translated("Second", "MAIN_PLAY");
    EXPECT_EQ(second.text, "(not translated)");
    // Asking for the language still throws every time; only the reading and the logging are not
    // repeated.
    EXPECT_THROW(LanguageService::of(scene.engine()).language(), LanguageError);
    EXPECT_EQ(scene.log.count(engine::LogLevel::Error), errors) << "the broken data is read once";
  }
}

TEST_F(LanguageScene, LanguageBarShowsHalfASecondAfterTheFirstStartOnly) {
  engine::Object& bar = engine().world().createObject("TranslationBar");
  bar.setActive(false);
  auto* controller = engine().world().createObject("Menu").addComponent<TranslationController>();
  controller->TranslationBar = bar;
  // 0.4 seconds is short of the half-second delay, and the further 0.2 takes the total past it.
  stepSeconds(0.4f);
  EXPECT_FALSE(bar.activeSelf());
  stepSeconds(0.2f);
  EXPECT_TRUE(bar.activeSelf());
  // This stored mark is what keeps the bar away at later starts.
  EXPECT_EQ(store().getInt(core::StoreKeys::ForFirstTime), TranslationController::kFirstRunShown);

  bar.setActive(false);
  // A new controller over the same store plays the part of a later start. It is given a full
  // second, twice the delay, to show the bar wrongly.
  auto* again = engine().world().createObject("MenuAgain").addComponent<TranslationController>();
  again->TranslationBar = bar;
  stepSeconds(1.0f);
  EXPECT_FALSE(bar.activeSelf()) << "a later start shows no bar";
}

TEST_F(LanguageScene, ResetLanguagesAppliesTheStoredChoiceAndShowsItsToggle) {
  // The two values lie on either side of 4, where the list starts to be scrolled: 5 must move it
  // and 3 must leave it.
  for (const int index : {5, 3}) {
    SCOPED_TRACE(index);
    SceneRig scene;
    // Only the menu's choice is stored, not the last language, so the scene starts in German and
    // JUGAR can only come from the reset.
    scene.stored.emplace_back(core::StoreKeys::LanguageText, "ES");
    engine::World& world = scene.engine().world();
    engine::Text& play = scene.translated("Play", "MAIN_PLAY");
    engine::Object& list = world.createObject("LanguageContent");
    // Three different coordinates, so the checks at the end can show that the reset changes x
    // alone.
    list.transform().setPosition({120.0f, 40.0f, 2.0f});
    std::vector<engine::Toggle*> toggles;
    for (int i = 0; i < 7; ++i) {
      // The toggles are children of the list, and the stored index counts them in the order they
      // are made.
      toggles.push_back(world.createObject("Toggle", &list.transform()).addComponent<engine::Toggle>());
    }
    auto* controller = world.createObject("Menu").addComponent<TranslationController>();
    controller->LanguageContentTrans = list;
    // Stores the index that the reset below uses to pick the toggle.
    controller->TranslationSound(index);
    EXPECT_EQ(scene.store().getInt(core::StoreKeys::LanguageSound), index);

    controller->ResetLanguages();
    EXPECT_EQ(play.text, "JUGAR");
    EXPECT_TRUE(toggles[static_cast<std::size_t>(index)]->isOn());
    const engine::Vec3 at = list.transform().position();
    // Index 5 takes the list to the scrolled position, while index 3 keeps the x of 120 set above.
    EXPECT_FLOAT_EQ(at.x, index >= 4 ? TranslationController::kScrolledListX : 120.0f);
    EXPECT_FLOAT_EQ(at.y, 40.0f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
  }
}

TEST_F(LanguageScene, LocalizedAssetSwapsPicturesWithTheLanguage) {
  // The picture lies in the folder of its language and has the name of the sprite it replaces,
  // flag.
  write("Languages/Assets/ES/flag.png",
        std::string(reinterpret_cast<const char*>(kTwoPixelPng), sizeof(kTwoPixelPng)));
  stored.emplace_back(core::StoreKeys::QRBLastLanguage, "EN");
  engine::World& world = engine().world();
  engine::Object& sign = world.createObject("Sign");
  auto* image = sign.addComponent<engine::Image>();
  image->sprite = std::make_shared<engine::Texture>(1, 1);
  image->sprite->name = "flag";
  auto* asset = sign.addComponent<LocalizedAsset>();
  asset->localizeTarget = engine::Ref<engine::Component>(image);
  asset->LocalizeAsset();
  EXPECT_EQ(image->sprite->width(), 1) << "English has no picture of its own";

  // No call to LocalizeAsset() follows, so the new picture shows that the component heard of the
  // switch by itself.
  LanguageService::of(engine()).language().SwitchLanguage("ES");
  EXPECT_EQ(image->sprite->width(), 2);
  EXPECT_EQ(image->sprite->name, "flag");

  // A missing target is logged and not thrown, and so is a component of a type that has no
  // picture, such as the Text below.
  asset->LocalizeAsset(nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "LocalizedAsset target is null"));
  asset->LocalizeAsset(engine::Ref<engine::Component>(sign.addComponent<engine::Text>()));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Could not localize this object type: "));
}

TEST_F(LanguageScene, ALanguageWithItsOwnFontGivesItToTheInterface) {
  const auto packedFont = engine::Resources::packed().pathOf("fonts/DejaVuSans-Bold.ttf");
  // An assertion and not an expectation, because the path is dereferenced in the copy below.
  ASSERT_TRUE(packedFont.has_value());
  std::filesystem::create_directories(folder.path() / "assets/Languages/Assets/DE");
  // The font is a copy of a packed one, so it surely loads. What makes it the language's own is
  // its place in the DE folder.
  std::filesystem::copy_file(*packedFont, folder.path() / "assets/Languages/Assets/DE/font.ttf");
  stored.emplace_back(core::StoreKeys::QRBLastLanguage, "EN");
  Language& language = LanguageService::of(engine()).language();
  // Holding the pointer keeps that font alive, so the comparisons below cannot be misled by a new
  // font placed at the same address.
  const std::shared_ptr<engine::Font> english = ui->currentFont();
  language.SwitchLanguage("DE");
  ASSERT_NE(ui->currentFont(), nullptr);
  EXPECT_NE(ui->currentFont(), english);
  language.SwitchLanguage("ES");
  EXPECT_EQ(ui->currentFont(), english) << "a language without a font of its own takes the default";
}

TEST_F(LanguageScene, FontIndexOutsideTheListKeepsTheFonts) {
  // The stored number serves as an index into the component's fonts. The test gives it none, so 3
  // lies outside the list.
  store().setInt(core::StoreKeys::IsEnglishLanguage, 3);
  engine::Object& o = engine().world().createObject("Texts");
  auto* text = o.addComponent<engine::Text>();
  auto* fonts = o.addComponent<GPTranslationController>();
  fonts->Texts = {engine::Ref<engine::Text>(text)};
  // A few frames, so that the component gets to start and apply its font.
  stepSeconds(0.05f);
  EXPECT_EQ(text->font, nullptr);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "has no font number 3"));
}

TEST(DeviceLanguage, IsoNamesMapToTheServicesDeviceLanguages) {
  EXPECT_EQ(DeviceLanguageOfIso("de").systemLanguage, "German");
  EXPECT_EQ(DeviceLanguageOfIso("ES").systemLanguage, "Spanish");
  // The name may come in upper case, but the culture name is given back in lower case.
  EXPECT_EQ(DeviceLanguageOfIso("ES").cultureIsoName, "es");
  EXPECT_EQ(DeviceLanguageOfIso("nb").systemLanguage, "Norwegian");
  // An unknown name still gives a device language, one whose name maps to no language code.
  EXPECT_EQ(Language::LanguageNameToCode(DeviceLanguageOfIso("xx").systemLanguage), LanguageCode::N);
  EXPECT_EQ(DeviceLanguageOfIso("").cultureIsoName, "iv");
}

TEST(DeviceLanguage, ReadFromThePlatformsPreferredLocales) {
  // The locale variables of this process say German for the read, and are put back after it.
  const char* names[] = {"LANGUAGE", "LC_ALL", "LANG"};
  // The values are copied because the pointers from getenv may stop being valid once setenv
  // changes the variables. An empty optional marks a variable that was not set, which differs from
  // one set to an empty text.
  std::vector<std::optional<std::string>> before;
  for (const char* name : names) {
    const char* value = std::getenv(name);
    before.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    ::setenv(name, "de_DE.UTF-8", 1);
  }
  const DeviceLanguage device = ReadDeviceLanguage();
  // The variables are put back before anything is checked, and one that was not set is removed
  // again instead of being left empty.
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i]) {
      ::setenv(names[i], before[i]->c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }
  EXPECT_EQ(device.systemLanguage, "German");
  EXPECT_EQ(device.cultureIsoName, "de");
}

// Every packed language has a text for every key of the English sheets, and the settings read.
TEST(PackedLanguages, EverySheetHasEveryKey) {
  const engine::Resources packed = engine::Resources::packed();
  const PackedLanguageResources resources(packed);
  const auto settingsText = resources.ReadText(LanguageService::kSettingsAssetPath);
  ASSERT_TRUE(settingsText.has_value());
  const LocalizationSettings settings = ReadLocalizationSettings(*settingsText);
  // With no titles the loop below would run no checks at all and the test would pass without
  // testing anything.
  ASSERT_FALSE(settings.sheetTitles.empty());
  const XMLParser parser;
  for (const std::string& title : settings.sheetTitles) {
    const auto english = ReadLanguageSheet(parser, *resources.ReadText("Languages/EN_" + title), "EN");
    // Guards the key loop in the same way: an empty English sheet would match trivially.
    ASSERT_FALSE(english.empty());
    for (const std::string code : {"DE", "ES"}) {
      SCOPED_TRACE(code + "_" + title);
      const auto text = resources.ReadText("Languages/" + code + "_" + title);
      ASSERT_TRUE(text.has_value());
      const LanguageTable table = ReadLanguageSheet(parser, *text, code);
      for (const auto& [key, value] : english) {
        EXPECT_TRUE(table.contains(key)) << key;
      }
      // Together with the loop above this makes the key sets equal: if English has 40 keys and all
      // are found in a table of 40, there is no room for an extra one.
      EXPECT_EQ(table.size(), english.size()) << "no key outside the English sheet";
    }
  }
}

}  // namespace
}  // namespace data
