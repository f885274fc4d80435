/*
 * Exercises the ad layer's dialogues, notices, links, banners and rewarded videos in an engine
 * that is stepped frame by frame. A test calls install first, because the store, the world and the
 * frames all go through the engine made there. It then triggers a moment or adds a watcher, finds
 * the copies made from the templates, presses their buttons, and checks the settings store, the
 * captured log and the list of opened addresses. Most effects are checked after a frame or more,
 * since components do their work while the engine runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdCallingTest.h"
#include "ads/AdInitializer.h"
#include "ads/AdLayer.h"
#include "ads/AdMessages.h"
#include "ads/AdvertisementSettingsReadTest.h"
#include "ads/NoticeHandlers.h"
#include "ads/NoticeWatchers.h"
#include "ads/RatingDialogueHandler.h"
#include "ads/TestModeAdNetwork.h"
#include "ads/VexaAdsRewardedButton.h"
#include "ads/VexaSingleton.h"
#include "ads/WatchVideoGetCoins.h"
#include "app/settings-server/SettingsServer.h"
#include "engine/core/ClassWideState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"
#include "engine/store/SettingsService.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"

namespace {

using ads::RatingDialogueType;

// A document with one moment and the three notices, as a server would send it.
constexpr const char* kNoticesDocument =
    "<R><Advertisement Name=\"GameFail\"><SkipCount>0</SkipCount><AdvertisementType "
    "Name=\"Admob\"><Percentage>100</Percentage></AdvertisementType></Advertisement>"
    "<UpdateVersionDialogue><SkipCount>0</SkipCount><Text>Version 2 is out</Text>"
    "<LiveVersion Value=\"2.0\"/></UpdateVersionDialogue>"
    "<PrivacyDialogue><Text>We keep nothing</Text><PrivacyURL>https://maker.example/privacy</PrivacyURL>"
    "</PrivacyDialogue><InformationDialogue><Text>New roads</Text><Heading>News</Heading>"
    "<InformationVersion>2.5</InformationVersion></InformationDialogue></R>";

// An ad layer offline, with a browser that only records what it was asked to open, and small
// dialogue templates of the same make as the game's (a handler, its texts and its buttons).
class AdDialogues : public testing::Test {
 protected:
  // Class-wide state is static and outlives an engine, so it is cleared before a test as well as
  // after it.
  void SetUp() override { engine::ClassWideState::resetAll(); }
  void TearDown() override {
    // The engine goes first, so that whatever its components still write to class-wide state while
    // being destroyed is wiped by the reset that follows.
    engine_.reset();
    engine::ClassWideState::resetAll();
  }

  // Builds the engine, the recording browser and the ad layer, in that order, and then fills in
  // the templates. The package name set here decides both the store page the tests expect and the
  // settings file the server test provides.
  ads::AdLayer& install(ads::AdLayerOptions options = {}, int launchedBefore = 0) {
    engine_ =
        std::make_unique<engine::Engine>(engine::EngineConfig{.seed = 5, .dataDir = folder.path().string()});
    // Has to be written before the layer is installed, because the layer counts the present launch
    // on top of it: 5 here makes this launch the sixth.
    store().setInt("LaunchedCount", launchedBefore);
    // Answering true reports the address as opened, so the layer behaves as it would with a real
    // browser while the test only keeps the list.
    engine_->addSystem(std::make_unique<engine::Browser>([this](const std::string& address) {
      opened.push_back(address);
      return true;
    }));
    options.persistentFolder = folder.path();
    options.packed.ANDROID_PACKAGE = "com.maker.ride";
    // The first three addresses are https ones. GPlus_URL has another scheme, and the links test
    // relies on it being turned away.
    options.packed.Brand = {.BrandName = "Maker",
                            .MoreAppURL_Android = "https://maker.example/apps",
                            .FB_URL = "https://fb.example/maker",
                            .Twitter_URL = "https://twitter.example/maker",
                            .GPlus_URL = "javascript:alert(1)"};
    ads::AdLayer& layer = ads::AdLayer::install(*engine_, options);
    buildTemplates(layer);
    return layer;
  }

  // Tests write through one call and read through the next, so this depends on install handing
  // back the same service for the same engine.
  engine::SettingsStore& store() { return engine::SettingsService::install(*engine_).store(); }
  engine::World& world() { return engine_->world(); }
  // Every frame advances game time by a sixtieth of a second, whatever the real time: 60 frames
  // make one second, and 70 are enough to pass a load time of 1 second.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
  }

  // The root is made inactive before any component is added, so a template is not on show itself;
  // it only serves as the source of copies. Being kept across loads, it survives a change of
  // scene.
  engine::Object& hiddenRoot(const char* name) {
    engine::Object& root = world().createObject(name);
    world().keepAcrossLoads(root);
    root.setActive(false);
    return root;
  }
  engine::Button* button(engine::Object& root, const char* name) {
    return world().createObject(name, &root.transform()).addComponent<engine::Button>();
  }
  engine::Text* text(engine::Object& root, const char* name) {
    return world().createObject(name, &root.transform()).addComponent<engine::Text>();
  }

  // Each handler is wired to children of its own root. The child names, such as "NotNow" or
  // "Done", matter: buttonOf and textOf look them up in the shown copies, and several dialogues
  // use the same name, so the search is always made within one dialogue.
  void buildTemplates(ads::AdLayer& layer) {
    engine::Object& rating = hiddenRoot("RatingDialogue");
    auto* r = rating.addComponent<ads::RatingDialogueHandler>();
    r->RateButton = button(rating, "Rate");
    r->NotNowButton = button(rating, "NotNow");
    r->RemindMeLatterButton = button(rating, "Later");
    layer.templates.RatingDialogue = &rating;

    engine::Object& privacy = hiddenRoot("PrivacyDialogue");
    auto* p = privacy.addComponent<ads::PrivacyPolicyHandler>();
    p->Text = text(privacy, "Text");
    p->PrivacyButton = button(privacy, "Privacy");
    p->DoneButton = button(privacy, "Done");
    layer.templates.PrivacyDialogue = &privacy;

    engine::Object& information = hiddenRoot("InformationDialogue");
    auto* i = information.addComponent<ads::InformationDialogueHandler>();
    i->Text = text(information, "Text");
    i->Heading = text(information, "Heading");
    i->DoneButton = button(information, "Done");
    layer.templates.InformationDialogue = &information;

    engine::Object& update = hiddenRoot("UpdateDialogue");
    auto* u = update.addComponent<ads::UpdateDialogueHandler>();
    u->UpdateText = text(update, "Text");
    u->NotNowButton = button(update, "NotNow");
    u->UpdateButton = button(update, "Update");
    layer.templates.UpdateDialogue = &update;

    engine::Object& icon = hiddenRoot("IconAdGO");
    // The icon has no handler of its own; its RectTransform is the component by which the icon
    // test finds the copies.
    icon.addComponent<engine::RectTransform>();
    layer.templates.IconAdGO = &icon;
  }

  // The shown copies of a template (its name with "(Clone)").
  template <typename Handler>
  std::vector<engine::Object*> shown(const std::string& name) {
    // The search goes by component type and then by name. The template carries the same component
    // but lacks the suffix, so it is not counted.
    std::vector<engine::Object*> copies;
    for (auto* component : world().findObjectsOfType<Handler>())
      if (component->object().name() == name + "(Clone)") copies.push_back(&component->object());
    return copies;
  }
  // A missing button throws, which fails the test at once instead of letting it go on without a
  // press.
  engine::Button& buttonOf(engine::Object& dialogue, const std::string& name) {
    for (auto* b : dialogue.getComponentsInChildren<engine::Button>(true))
      if (b->object().name() == name) return *b;
    throw std::runtime_error("no button " + name);
  }
  std::string textOf(engine::Object& dialogue, const std::string& name) {
    for (auto* t : dialogue.getComponentsInChildren<engine::Text>(true))
      if (t->object().name() == name) return t->text;
    return "<none>";
  }

  testing_support::TempFolder folder;
  // The fixture is built anew for each test, so the log holds only the lines of the test that is
  // running.
  engine::LogCapture log;
  std::vector<std::string> opened;
  std::unique_ptr<engine::Engine> engine_;
};

// One answer to a rating dialogue: how it was opened, the button pressed and the stored values
// expected afterwards. The test starts both reminders at 1 and the launch count at 4, so a 0 in
// these columns means the answer cleared the value. The disabled flag works the other way round: 1
// means the answer set it.
struct AnswerCase {
  const char* name;
  RatingDialogueType type;
  const char* button;
  int dayReminder, launchReminder, disabled, launches;
  bool opensStore;
};

// Joins the fixture with a table row, so each row runs with an engine and a store of its own.
class RatingAnswers : public AdDialogues, public testing::WithParamInterface<AnswerCase> {};

TEST_P(RatingAnswers, SlowTheGameWhileUpAndKeepTheAnswer) {
  const AnswerCase& c = GetParam();
  ads::AdLayer& layer = install();
  // Both reminders are set, whichever type is tested, so the checks also show that the reminder of
  // the other type is left alone.
  store().setInt("DayBasedRatingRemindMeLatterStarted", 1);
  store().setInt("LaunchCountRemindMeLatterStarted", 1);
  store().setInt("LaunchedCount", 4);
  engine::Object* dialogue = layer.ShowRatingUnconditionaly(c.type);
  ASSERT_NE(dialogue, nullptr);
  // Checked without running a frame: the slowdown is already in force when the call returns.
  EXPECT_FLOAT_EQ(engine_->time().timeScale, ads::RatingDialogueHandler::kOpenTimeScale);

  buttonOf(*dialogue, c.button).press();
  // The press is followed by one frame before the copy is expected to be gone and the time scale
  // back at 1.
  frames(1);
  EXPECT_FLOAT_EQ(engine_->time().timeScale, 1.0f);
  EXPECT_TRUE(shown<ads::RatingDialogueHandler>("RatingDialogue").empty());
  EXPECT_EQ(store().getInt("DayBasedRatingRemindMeLatterStarted"), c.dayReminder);
  EXPECT_EQ(store().getInt("LaunchCountRemindMeLatterStarted"), c.launchReminder);
  EXPECT_EQ(store().getInt("RatingSystemDisabled"), c.disabled);
  EXPECT_EQ(store().getInt("LaunchedCount"), c.launches);
  // The whole list is compared, so an answer that should open nothing fails on any address at all.
  EXPECT_EQ(opened,
            c.opensStore
                ? std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.maker.ride"}
                : std::vector<std::string>{});
}

// "Rate" clears the reminder of its own type, sets the disabled flag and opens the store page: the
// day-based row expects 0 and 1, the launch-based row 1 and 0. "NotNow" clears its reminder
// without disabling anything. "Later" keeps both reminders and puts the launch count back from 4
// to 0. The last argument names each run after its row, so a failure shows which answer went
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Answers, RatingAnswers,
    testing::Values(
        AnswerCase{"RateDayBased", RatingDialogueType::DayBased, "Rate", 0, 1, 1, 4, true},
        AnswerCase{"RateLaunchBased", RatingDialogueType::LaunchCountBased, "Rate", 1, 0, 1, 4, true},
        AnswerCase{"NotNowLaunchBased", RatingDialogueType::LaunchCountBased, "NotNow", 1, 0, 0, 4, false},
        AnswerCase{"LaterLaunchBased", RatingDialogueType::LaunchCountBased, "Later", 1, 1, 0, 0, false},
        AnswerCase{"LaterEventBased", RatingDialogueType::EventBaseds, "Later", 1, 1, 0, 0, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// With a limit of 3, two failed games show nothing and the third brings up the dialogue.
TEST_F(AdDialogues, EventRequestShowsAtItsLimitOnceAndNeverAfterRating) {
  ads::AdLayerOptions options;
  options.rating.RatingEvents = {{"GameFail", 3}};
  install(options);
  for (int i = 0; i < 2; ++i) ads::AdInitializer::ShowGameFaillScreenAdd();
  EXPECT_TRUE(shown<ads::RatingDialogueHandler>("RatingDialogue").empty());
  ads::AdInitializer::ShowGameFaillScreenAdd();
  frames(1);
  ASSERT_EQ(shown<ads::RatingDialogueHandler>("RatingDialogue").size(), 1u);
  EXPECT_EQ(shown<ads::RatingDialogueHandler>("RatingDialogue")[0]
                ->getComponent<ads::RatingDialogueHandler>()
                ->Type,
            RatingDialogueType::EventBaseds);
  // The count is kept under the event's own name and starts again from 0 once the limit has been
  // reached.
  EXPECT_EQ(store().getInt("GameFail"), 0);

  buttonOf(*shown<ads::RatingDialogueHandler>("RatingDialogue")[0], "Rate").press();
  frames(1);
  // Three more moments would reach the limit again, so the empty result comes from the rating and
  // not from too low a count.
  for (int i = 0; i < 3; ++i) ads::AdInitializer::ShowGameFaillScreenAdd();
  frames(1);
  EXPECT_TRUE(shown<ads::RatingDialogueHandler>("RatingDialogue").empty())
      << "rated: event-based requests end for good";
}

// The request is already decided when the layer is installed, but it stays pending until a
// component in the scene picks it up.
TEST_F(AdDialogues, LaunchRequestWaitsForTheWatcherAndShowsOnce) {
  ads::AdLayer& layer = install({}, 5);  // this launch is the sixth
  EXPECT_EQ(layer.launchRequest(), RatingDialogueType::LaunchCountBased);
  frames(2);
  EXPECT_TRUE(shown<ads::RatingDialogueHandler>("RatingDialogue").empty()) << "no scene has a watcher yet";
  world().createObject("Watchers").addComponent<ads::RatingLaunchRequestCheck>();
  frames(2);
  ASSERT_EQ(shown<ads::RatingDialogueHandler>("RatingDialogue").size(), 1u);
  EXPECT_EQ(shown<ads::RatingDialogueHandler>("RatingDialogue")[0]
                ->getComponent<ads::RatingDialogueHandler>()
                ->Type,
            RatingDialogueType::LaunchCountBased);
  buttonOf(*shown<ads::RatingDialogueHandler>("RatingDialogue")[0], "NotNow").press();
  // The watcher is still in the scene during these frames, so an empty result shows that the
  // request was used up by the first dialogue.
  frames(3);
  EXPECT_TRUE(shown<ads::RatingDialogueHandler>("RatingDialogue").empty());
}

// Follows three notices from the settings document to their dialogues, and from their buttons to
// the browser and the store.
TEST_F(AdDialogues, WatchersShowEachDecidedNoticeOnceWithTheSettingsTexts) {
  ads::AdLayer& layer = install();
  // The document has to be read before the first frame, which takes the decision from it.
  ASSERT_TRUE(layer.settings().ReadFileFromXMLData(kNoticesDocument));
  frames(1);  // offline start-up decides the notices
  engine::Object& watchers = world().createObject("Watchers");
  watchers.addComponent<ads::PrivacyPolicyCheck>();
  watchers.addComponent<ads::InformationDialogueCheck>();
  watchers.addComponent<ads::UpdateDialogueShowTest>();
  // The watchers get a few frames to make the copies and to let them fill in their texts.
  frames(3);
  ASSERT_EQ(shown<ads::PrivacyPolicyHandler>("PrivacyDialogue").size(), 1u);
  ASSERT_EQ(shown<ads::InformationDialogueHandler>("InformationDialogue").size(), 1u);
  ASSERT_EQ(shown<ads::UpdateDialogueHandler>("UpdateDialogue").size(), 1u);
  EXPECT_EQ(textOf(*shown<ads::PrivacyPolicyHandler>("PrivacyDialogue")[0], "Text"), "We keep nothing");
  EXPECT_EQ(textOf(*shown<ads::InformationDialogueHandler>("InformationDialogue")[0], "Heading"), "News");
  EXPECT_EQ(textOf(*shown<ads::InformationDialogueHandler>("InformationDialogue")[0], "Text"), "New roads");
  EXPECT_EQ(textOf(*shown<ads::UpdateDialogueHandler>("UpdateDialogue")[0], "Text"), "Version 2 is out");

  // "Privacy" and "Update" each open an address and close their dialogue, while "Done" only
  // closes. The addresses are recorded in the order of the presses, and the comparison below
  // depends on that order.
  buttonOf(*shown<ads::PrivacyPolicyHandler>("PrivacyDialogue")[0], "Privacy").press();
  buttonOf(*shown<ads::UpdateDialogueHandler>("UpdateDialogue")[0], "Update").press();
  buttonOf(*shown<ads::InformationDialogueHandler>("InformationDialogue")[0], "Done").press();
  frames(3);
  EXPECT_TRUE(shown<ads::PrivacyPolicyHandler>("PrivacyDialogue").empty());
  EXPECT_TRUE(shown<ads::InformationDialogueHandler>("InformationDialogue").empty());
  EXPECT_TRUE(shown<ads::UpdateDialogueHandler>("UpdateDialogue").empty());
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://maker.example/privacy",
                                      "https://play.google.com/store/apps/details?id=com.maker.ride"}));
  // These marks record that the notices were dealt with. The information key ends in the version
  // from the document, so 2.5 gives "InformationVersion2.5" and another version would have a key
  // of its own.
  EXPECT_EQ(store().getInt("PrivacyPolicy"), 1);
  EXPECT_EQ(store().getInt("InformationVersion2.5"), 1);
}

// Reaches the ad moments in two ways: by a message sent to the layer's kept object and by the
// static calls of the script bridge. Before the first frame the bridge has no object to pass a
// call to, so it only logs a warning.
TEST_F(AdDialogues, MessagesAndTheScriptBridgeReachTheMoments) {
  ads::AdLayer& layer = install();
  ads::AdInitializerJS::ShowGamePausedAdd();
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "The ad bridge has no object yet"));
  frames(1);
  layer.keptObject->sendMessage("ShowGameFaillScreenAddNonStatic");
  EXPECT_TRUE(log.contains("Ad moment GameFail"));
  ads::AdInitializerJS::ShowBackToMainMenuScreenAdd();
  EXPECT_TRUE(log.contains("Ad moment GameplayHome"));
  // The selected level is read when the moment comes and ends the logged event name, hence the 3
  // expected below.
  store().setInt("SelectedLevel", 3);
  ads::AdInitializerJS::ShowGamePlayStartAdd();
  EXPECT_TRUE(log.contains("Trying to Log Flurry Event GamePlay Start 3"));
}

TEST_F(AdDialogues, LinksOpenTheBrandsWebAddressesOnly) {
  install();
  frames(1);
  ads::AdInitializer::MoreAppsButtonPress();
  ads::AdInitializer::FBButtonClick();
  ads::AdInitializer::TwitterButtonClick();
  ads::AdInitializer::GPlusButtonClick();  // not a web address
  // Four links are pressed and exactly three addresses are expected, in the order of the presses.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://maker.example/apps", "https://fb.example/maker",
                                              "https://twitter.example/maker"}));
}

// A fill rate of 0 leaves both networks without a banner. AppLovin is tried first and Admob after
// it, and then the search ends with a warning instead of going back and forth between the two.
TEST_F(AdDialogues, BannerFailoverTriesTheOtherNetworkOnceWhenNeitherFills) {
  ads::AdLayerOptions options;
  options.testMode = {.fillRate = 0.0f, .loadSeconds = 1.0f, .showSeconds = 2.0f};
  ads::AdLayer& layer = install(options);
  frames(1);  // the clients start and the AppLovin banner is asked for
  EXPECT_TRUE(log.contains("Applovin Banner Failed Trying To Show Admob Banner"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "Neither banner network has a banner to show"));
  // Neither network may count its banner as shown after a failed attempt.
  EXPECT_FALSE(layer.placement().network(ads::AdvertisementType::AppLovin)->bannerShown());
  EXPECT_FALSE(layer.placement().network(ads::AdvertisementType::Admob)->bannerShown());
}

// Follows one offer through loading, a skipped video, a finished one and the separate test button.
// The 30 seconds of showing time are never run through, as skip or finish ends each video
// directly.
TEST_F(AdDialogues, RewardedVideoControlsPayOnlyForAFinishedVideo) {
  ads::AdLayerOptions options;
  options.testMode = {.fillRate = 1.0f, .loadSeconds = 1.0f, .showSeconds = 30.0f};
  ads::AdLayer& layer = install(options);
  engine::Object& offer = world().createObject("Offer");
  engine::Object& ui = world().createObject("VideoButton");
  auto* watch = offer.addComponent<ads::WatchVideoGetCoins>();
  // The switched object is not the one holding the component, so hiding the button does not
  // deactivate the component that has to show it again.
  watch->UI = &ui;
  auto* testButton = offer.addComponent<ads::VexaAdsRewardedButton>();
  frames(2);
  EXPECT_FALSE(ui.activeSelf()) << "no video is ready yet";
  // Together with the two frames before, this makes 72 frames or 1.2 seconds, past the load time
  // of 1 second.
  frames(70);
  ASSERT_TRUE(ui.activeSelf());
  // The placement hands out networks by their common type; skip and finish are called on the test
  // network, so the cast has to succeed.
  auto* vexa =
      dynamic_cast<ads::TestModeAdNetwork*>(layer.placement().network(ads::AdvertisementType::VexaAd));
  ASSERT_NE(vexa, nullptr);

  const int before = store().getInt("TotalCoins");
  watch->WatchVideoAndGetCoins();
  vexa->skip();
  EXPECT_EQ(store().getInt("TotalCoins"), before);
  // The skipped video is used up, so another second of loading has to pass before the next can be
  // watched.
  frames(70);
  watch->WatchVideoAndGetCoins();
  vexa->finish();
  EXPECT_EQ(store().getInt("TotalCoins"), before + 1000);

  frames(70);
  testButton->Press();
  vexa->finish();
  EXPECT_TRUE(log.contains("Incentivize User"));
  EXPECT_EQ(store().getInt("TotalCoins"), before + 1000) << "the test button pays nothing";
}

TEST_F(AdDialogues, IconAdShowsOneCopyPerScene) {
  ads::AdLayer& layer = install();
  ASSERT_TRUE(layer.settings().ReadFileFromXMLData(
      "<R><Advertisement Name=\"GamePause\"><SkipCount>0</SkipCount>"
      "<AdvertisementType Name=\"Admob\"><Percentage>50</Percentage></AdvertisementType>"
      "<AdvertisementType "
      "Name=\"IconAd\"><Percentage>50</Percentage></AdvertisementType></Advertisement></R>"));
  // The moment comes twice in the same scene, yet a single copy is expected.
  ads::AdInitializer::ShowGamePausedAdd();
  ads::AdInitializer::ShowGamePausedAdd();
  frames(1);
  EXPECT_EQ(shown<engine::RectTransform>("IconAdGO").size(), 1u);
  EXPECT_TRUE(log.contains("Showing Icon Ads"));
  // The document read above has an entry for GamePause alone, so this moment must not add a second
  // icon.
  ads::AdInitializer::ShowGameFaillScreenAdd();  // lists no icon
  EXPECT_EQ(shown<engine::RectTransform>("IconAdGO").size(), 1u);
}

// The whole chain against the developers' server: its notice reaches the main menu's watcher.
TEST_F(AdDialogues, ServerNoticeReachesTheWatcher) {
  // The server looks for a file named after the package in this subfolder, so the name has to
  // agree with the one given in install.
  const std::filesystem::path served = folder / "served";
  std::filesystem::create_directories(served / "advertisement_settings");
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the server starts.
  std::ofstream(served / "advertisement_settings/com.maker.ride.xml") << kNoticesDocument;
  settings_server::SettingsServer server(served);
  ASSERT_NE(server.start(), 0);
  ads::AdLayerOptions options;
  options.packed.SETTINGS_SERVER = server.address();
  ads::AdLayer& layer = install(options);
  world().createObject("Watchers").addComponent<ads::PrivacyPolicyCheck>();
  // The fetch takes real time, which the frame count does not measure, so the wait is bounded by
  // the clock: 30 seconds at most, and shorter as soon as the dialogue appears.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (shown<ads::PrivacyPolicyHandler>("PrivacyDialogue").empty() &&
         std::chrono::steady_clock::now() < giveUp) {
    frames(1);
    // A short pause between frames leaves the processor to the transfer instead of spinning.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  frames(1);  // the copy starts and fills its text
  EXPECT_TRUE(layer.initialized());
  ASSERT_EQ(shown<ads::PrivacyPolicyHandler>("PrivacyDialogue").size(), 1u);
  EXPECT_EQ(textOf(*shown<ads::PrivacyPolicyHandler>("PrivacyDialogue")[0], "Text"), "We keep nothing");
  server.stop();
}

}  // namespace

namespace {

// Drives the test panel's components by message name and by direct call, and checks in the log
// that each request arrives.
TEST_F(AdDialogues, TestScreenCallsReachMomentsNetworksBannersAndTheBridge) {
  install();
  // Gives the bridge its kept object; without this frame the script-side call at the end would
  // only log a warning.
  frames(1);
  engine::Object& panel = world().createObject("AdsTestPanel");
  panel.addComponent<ads::AdCallingTest>();
  panel.addComponent<ads::AdCallingTestJS>();
  frames(1);
  panel.sendMessage("ShowGameFaillScreenAdd");
  EXPECT_TRUE(log.contains("Ad moment GameFail"));
  panel.sendMessage("ShowChartboost");  // no ad of its own: passed on along the failure order
  panel.sendMessage("ShowApplovinBanner");
  EXPECT_TRUE(log.contains("Trying To Show Applovin Banner Directly"));
  // The script-side calls go through the bridge's kept object.
  ads::AdCallingTestJS* js = panel.getComponent<ads::AdCallingTestJS>();
  // Called on the component itself, so the message cannot be answered by the other component on
  // the panel.
  js->ShowGamePausedAdd();
  EXPECT_TRUE(log.contains("Ad moment GamePause"));
}

// The first Instance call makes the object and later calls return that same one.
TEST_F(AdDialogues, VexaSingletonIsMadeOnceAndAnExtraCopyRemovesItself) {
  install();
  ads::VexaSingleton& first = ads::VexaSingleton::Instance(world());
  EXPECT_EQ(&ads::VexaSingleton::Instance(world()), &first);
  EXPECT_EQ(first.object().name(), "VexaSingleton");
  engine::Object& extra = world().createObject("Extra");
  extra.addComponent<ads::VexaSingleton>();
  // The extra copy needs a frame to start, find that an instance exists and remove its whole
  // object.
  frames(1);
  EXPECT_EQ(world().find("Extra"), nullptr);
  EXPECT_EQ(&ads::VexaSingleton::Instance(world()), &first);
  int said = 0;
  // Each comparison adds 0 or 1, so the total counts the matching lines. Exactly 1 means that
  // neither the repeated Instance calls nor the extra copy announced themselves again.
  for (const engine::LogLine& line : log.lines())
    said += line.text == "This Will Get Called One Time Only, No Matter What Happens";
  EXPECT_EQ(said, 1);
}

// Covers the two actions of the settings reading screen: a draw for the chosen moment and the
// steps logged around a fetch.
TEST_F(AdDialogues, SettingsReadTestDrawsForLevelEndAndLogsAroundAFetch) {
  install();
  frames(1);
  auto* read = world().createObject("Reader").addComponent<ads::AdvertisementSettingsReadTest>();
  read->url = "ftp://maker.example/settings.xml";  // refused by the client at once
  // The handler and the chosen moment are checked only after this frame, in which the component
  // starts.
  frames(1);
  ASSERT_NE(read->Handler, nullptr);
  EXPECT_EQ(read->AtEvent, ads::AdvertisementEventType::GameComplete);
  read->TestAdToShowAtSelectedEvent();
  EXPECT_TRUE(log.contains("At GameComplete the settings show"));
  // The button gives back a sequence that goes on over several frames. As the address is refused
  // at once, three frames are enough to reach its last step without any network.
  read->startSequence(read->GetOnlineFileDataButtonClick());
  frames(3);
  std::vector<std::string> steps;
  // Only the lines of the sequence are kept, so the comparison checks their order and that none is
  // repeated, whatever else is logged in between.
  for (const engine::LogLine& line : log.lines())
    if (line.text.starts_with("Get File") || line.text.starts_with("File Data")) steps.push_back(line.text);
  EXPECT_EQ(steps, (std::vector<std::string>{"Get File", "File Data 1", "File Data 2"}));
}

}  // namespace
