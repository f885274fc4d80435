/*
 * Follows ad settings from their sources to the values in force: the local copy first, then the
 * packed one, then the built-in document, and after that whatever the server offers. The tests
 * write files into a temporary folder, construct a handler on them and look at both its moments
 * and the file left in storage. The online tests add a local settings server and an engine whose
 * frames drive the download sequences. Each source usually names a different moment, so the moment
 * in force tells which source won.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "ads/AdvertisementHandler.h"
#include "app/settings-server/SettingsServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ads::AdvertisementEventType;
using settings_server::Fault;

// Builds a moment with no skips and a single network at 100 percent, so documents made with it
// differ just in the names passed in.
std::string moment(const char* name, const char* network) {
  return std::string("<Advertisement Name=\"") + name + "\"><SkipCount>0</SkipCount>" +
         "<AdvertisementType Name=\"" + network + "\"><Percentage>100</Percentage>" +
         "</AdvertisementType></Advertisement>";
}
std::string document(const std::string& body) { return "<AdSettings>" + body + "</AdSettings>"; }

// The temporary stream closes at the end of its statement, so the text is on disk when the next
// line runs. Binary mode stops line ends from being translated, which the byte-for-byte
// comparisons rely on.
void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}
// A file that cannot be opened gives an empty string, so a missing copy appears as a failed
// comparison.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct HandlerFixture : ::testing::Test {
  testing_support::TempFolder folder;
  engine::LogCapture log;
  ads::TOLVSettings packed;
  fs::path storage = folder / "storage";
  fs::path assets = folder / "assets";
  fs::path served = folder / "served";
  // The package name has to be set before a handler is constructed, because it decides the names
  // of the local and packed files.
  HandlerFixture() {
    packed.ANDROID_PACKAGE = "com.maker.ride";
    packed.Brand.BrandName = "Maker";
  }
  fs::path localCopy() const { return storage / "com.maker.ride.xml"; }
  fs::path packedCopy() const { return assets / "TOLVAds/ManualXML/com.maker.ride.xml"; }
};

// Both copies are valid and name different moments, so finding GameFail alone shows that the
// packed copy was neither preferred nor merged in.
TEST_F(HandlerFixture, LocalCopyIsUsedFirst) {
  writeFile(localCopy(), document(moment("GameFail", "Vungle")));
  writeFile(packedCopy(), document(moment("GamePause", "Admob")));
  ads::AdvertisementHandler handler(storage, assets, packed);
  ASSERT_EQ(handler.AdEvents.size(), 1u);
  EXPECT_EQ(handler.AdEvents[0].DefinedName, AdvertisementEventType::GameFail);
}

TEST_F(HandlerFixture, MissingOrBrokenLocalCopyFallsBackToThePackedOneAndSavesIt) {
  // An empty string stands for no local file at all. The other text closes its root while
  // Advertisement is still open, so it is not well-formed.
  for (const char* local : {"", "<AdSettings><Advertisement Name=\"GameFail\"></AdSettings>"}) {
    // The pass before saved the packed copy here, so the folder is emptied to give each pass its
    // own starting state.
    fs::remove_all(storage);
    if (*local != '\0') writeFile(localCopy(), local);
    const std::string fallback = document(moment("GamePause", "Admob"));
    writeFile(packedCopy(), fallback);
    ads::AdvertisementHandler handler(storage, assets, packed);
    ASSERT_EQ(handler.AdEvents.size(), 1u) << local;
    EXPECT_EQ(handler.AdEvents[0].DefinedName, AdvertisementEventType::GamePause);
    EXPECT_EQ(readFile(localCopy()), fallback);
  }
}

TEST_F(HandlerFixture, WithoutAnyCopyTheBuiltInDocumentServesTheNextRun) {
  {
    // The first handler saves the built-in document but does not apply it, so it has no moments.
    // The second is built on the same folder, finds that file as its local copy and gets four.
    ads::AdvertisementHandler first(storage, assets, packed);
    EXPECT_TRUE(first.AdEvents.empty()) << "this run has no moments configured";
    EXPECT_EQ(first.FailureStack, ads::defaultFailureStack());
  }
  EXPECT_TRUE(log.contains("No File Found At Assets As Well"));
  ads::AdvertisementHandler next(storage, assets, packed);
  EXPECT_EQ(next.AdEvents.size(), 4u);
  EXPECT_FALSE(fs::exists(localCopy().string() + ".part")) << "no temporary file left behind";
}

TEST_F(HandlerFixture, UnsafePackageNamesFallBackToAFixedFileInTheStorageFolder) {
  // Covers path separators, parent folders, an empty name, a space and a drive letter. The last
  // name is valid except for its final line break, so the whole string has to be checked.
  for (const char* name : {"../outside", "a/b", "", "..", "x y", "C:\\evil", "com.maker.ride\n"}) {
    packed.ANDROID_PACKAGE = name;
    ads::AdvertisementHandler handler(storage, assets, packed);
    EXPECT_EQ(handler.GetAdSettingsPersistanceSotorageLocalFilePath(), storage / "AdSettings.xml") << name;
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "not a safe file name")) << name;
  }
  // Joined to the storage folder unchanged, "../outside" would have put the file here, next to
  // storage.
  EXPECT_FALSE(fs::exists(folder / "outside.xml"));
}

TEST_F(HandlerFixture, AppliedDocumentSetsIdentifiersDelayAndDialogueFlags) {
  writeFile(localCopy(), document(moment("GameFail", "Vungle")));
  ads::AdvertisementHandler handler(storage, assets, packed);
  // Applies a document that has no moments to a handler that already holds GameFail from its local
  // copy.
  EXPECT_TRUE(handler.ReadFileFromXMLData(document(
      R"(<AdShowDelay Value="20"/><AdvertisementIDs><AdvertisementID Name="Admob">
         <AdvertisementIDName Name="AdmobAdUnitBannerID"><Value>banner</Value></AdvertisementIDName>
         </AdvertisementID></AdvertisementIDs><PrivacyDialogue><Text>p</Text></PrivacyDialogue>)")));
  EXPECT_EQ(packed.AD_UNIT_ID_ANDROID, "banner");
  // The document does not give this identifier, so the packed value stays, which here is the
  // field's own name.
  EXPECT_EQ(packed.AD_UNIT_ID_INTERSTETIAL_ANDROID, "AD_UNIT_ID_INTERSTETIAL_ANDROID");
  EXPECT_FLOAT_EQ(packed.AD_SHOW_DELAY, 20.0f);
  EXPECT_TRUE(handler.dialogues.ShouldShowPrivacyDialogue);
  // Moments are replaced as a set and not merged, so GameFail is gone.
  EXPECT_TRUE(handler.AdEvents.empty());
  // A later document without the dialogue leaves the flag on.
  EXPECT_TRUE(handler.ReadFileFromXMLData(document(moment("GameFail", "Admob"))));
  EXPECT_TRUE(handler.dialogues.ShouldShowPrivacyDialogue);
}

TEST_F(HandlerFixture, BrandDocumentWithoutTheBrandOrBrokenLeavesTheBrandInForce) {
  ads::AdvertisementHandler handler(storage, assets, packed);
  ads::ApplicationBrand selected = packed.Brand;
  // Gives the selected brand an address that packed.Brand lacks, so an unwanted write to either
  // one can be noticed.
  selected.FB_URL = "https://fb/packed";
  // The flag is the expected return value. A readable document that lacks the brand still counts
  // as usable, while a nameless or cut-off Brand does not; in all four cases both brands keep
  // their values.
  const struct {
    const char* text;
    bool usable;
  } cases[] = {
      {"<Brands><Brand Name=\"Other\"><FB_URL Value=\"https://fb/other\"/></Brand></Brands>", true},
      {"<Root/>", true},
      {"<Brands><Brand><FB_URL Value=\"https://fb/x\"/></Brand></Brands>", false},
      {"<Brands><Brand Name=\"Maker\">", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(handler.LoadBrandSettingsFromXMLDocument(c.text, "Maker", selected), c.usable) << c.text;
    EXPECT_EQ(selected.FB_URL, "https://fb/packed") << c.text;
    EXPECT_EQ(packed.Brand.FB_URL, "") << c.text;
  }
}

// Runs the start-up chain's two sequences against the developers' server.
struct StartUp : engine::Component {
  ads::AdvertisementHandler* handler = nullptr;
  engine::WebClient* web = nullptr;
  ads::ApplicationBrand selected;
  bool settingsDone = false;
  bool brandDone = false;
  // The two steps must run in this order, since the settings document may name the brand that the
  // second step looks up. The name is read after the first wait has ended; if the settings gave
  // none, the packed brand's name is used. The callbacks write to this component, so it has to
  // outlive the sequence.
  engine::Sequence Run() {
    co_await handler->LoadAdvertisementSettingsOnline(web, [this] { settingsDone = true; });
    co_await handler->GetBrandDetailOnline(
        web, handler->ApplicationBrandNameSTR.empty() ? selected.BrandName : handler->ApplicationBrandNameSTR,
        selected, [this] { brandDone = true; });
  }
};

// One row of the online table: what the server holds, how it misbehaves and whether its document
// should win over the local copy.
struct ServerCase {
  const char* name;
  Fault fault;
  const char* served;  // the package's document on the server; null: none
  bool applied;        // the server's document is in force and saved afterwards
};

const char* const kServedDocument =
    "<AdSettings><ApplicationBrandName Value=\"Maker\"/>"
    "<Advertisement Name=\"GameComplete\"><SkipCount>1</SkipCount><AdvertisementType "
    "Name=\"AdColony\"><Percentage>100</Percentage></AdvertisementType></Advertisement>"
    "</AdSettings>";
// Well-formed XML with words where numbers belong. It reaches the reader as a normal answer and
// must be refused as a whole, which leaves the local copy in place.
const char* const kWrongTypes =
    "<AdSettings><AdShowDelay Value=\"later\"/>"
    "<Advertisement Name=\"GameComplete\"><SkipCount>many</SkipCount><AdvertisementType "
    "Name=\"AdColony\"><Percentage>all</Percentage></AdvertisementType></Advertisement>"
    "<UpdateVersionDialogue><LiveVersion Value=\"new\"/></UpdateVersionDialogue></AdSettings>";

// HandlerFixture already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class OnlineSettings : public HandlerFixture, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(OnlineSettings, LeavesTheRightSettingsInForceAndOnDiskAndGoesOn) {
  const ServerCase& c = GetParam();
  const std::string localText = document(moment("GameFail", "Vungle"));
  // The local copy names GameFail and the served documents name GameComplete, so the moment in
  // force shows whether the server's answer was applied.
  writeFile(localCopy(), localText);
  if (c.served) writeFile(served / "advertisement_settings/com.maker.ride.xml", c.served);
  writeFile(served / "advertisement_settings/ApplicationBrands.xml",
            "<Brands><Brand Name=\"Maker\"><FB_URL Value=\"https://fb/maker\"/></Brand></Brands>");
  settings_server::SettingsServer server(served, c.fault);
  ASSERT_NE(server.start(), 0);
  // The address is known once the server has started, and it is stored before the handler is
  // constructed.
  packed.SETTINGS_SERVER = server.address();

  engine::Engine engine;
  auto& web = engine.addSystem(std::make_unique<engine::WebClient>());
  ads::AdvertisementHandler handler(storage, assets, packed);
  // Shortens the time limit to one second, so that cases ending in a timeout finish well before
  // the loop's 30 s run out.
  handler.requestLimits.totalTimeoutMs = 1000;
  StartUp* startUp = engine.world().createObject("ads").addComponent<StartUp>();
  startUp->handler = &handler;
  startUp->web = &web;
  startUp->selected = packed.Brand;
  startUp->startSequence(startUp->Run());
  // Requests take real time while each frame reports a fixed 1/60 s, so the limit is measured on
  // the steady clock. It turns a stuck sequence into a failed check instead of an endless run, and
  // the short sleep keeps the loop from spinning.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!startUp->brandDone && std::chrono::steady_clock::now() < giveUp) {
    engine.frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(startUp->settingsDone && startUp->brandDone) << "start-up always goes on";
  // Holds for both outcomes, as the local and the served document have one moment each. It also
  // guards the index below.
  ASSERT_EQ(handler.AdEvents.size(), 1u);
  if (c.applied) {
    EXPECT_EQ(handler.AdEvents[0].DefinedName, AdvertisementEventType::GameComplete);
    EXPECT_EQ(readFile(localCopy()), c.served);
  } else {
    EXPECT_EQ(handler.AdEvents[0].DefinedName, AdvertisementEventType::GameFail);
    EXPECT_EQ(readFile(localCopy()), localText) << "the local copy is untouched";
  }
  // Brand details are checked just where the server answers normally. That includes the rows whose
  // settings are refused or absent, where the name Maker comes from the packed brand and not from
  // the settings.
  if (c.fault == Fault::None) {
    EXPECT_EQ(startUp->selected.FB_URL, "https://fb/maker");
  }
  server.stop();
}

// Apart from the first row, each one must leave the local copy in force and unchanged. The last
// row passes null, so there is no package document, and no brand default is written either, which
// leaves both lookups without a result.
INSTANTIATE_TEST_SUITE_P(
    Server, OnlineSettings,
    ::testing::Values(ServerCase{"Healthy", Fault::None, kServedDocument, true},
                      ServerCase{"NotFound", Fault::NotFound, kServedDocument, false},
                      ServerCase{"ServerError", Fault::ServerError, kServedDocument, false},
                      ServerCase{"Slow", Fault::Slow, kServedDocument, false},
                      ServerCase{"Hung", Fault::Hung, kServedDocument, false},
                      ServerCase{"RedirectLoop", Fault::RedirectLoop, kServedDocument, false},
                      ServerCase{"RandomBytes", Fault::RandomBytes, kServedDocument, false},
                      ServerCase{"Huge", Fault::HugeStream, kServedDocument, false},
                      ServerCase{"Truncated", Fault::Truncated, kServedDocument, false},
                      ServerCase{"WrongTypes", Fault::None, kWrongTypes, false},
                      ServerCase{"NoDocumentForPackageOrBrand", Fault::None, nullptr, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(HandlerFixture, NextRunRevalidatesTheSavedCopyAndAChangedDocumentReplacesIt) {
  writeFile(served / "advertisement_settings/com.maker.ride.xml", kServedDocument);
  settings_server::SettingsServer server(served);
  ASSERT_NE(server.start(), 0);
  packed.SETTINGS_SERVER = server.address();
  // Imitates one start of the program: engine, web client and handler are new each time, while the
  // storage folder and the server carry over. It returns the moment in force at the end.
  const auto run = [&] {
    engine::Engine engine;
    auto& web = engine.addSystem(std::make_unique<engine::WebClient>());
    ads::AdvertisementHandler handler(storage, assets, packed);
    bool done = false;
    StartUp* startUp = engine.world().createObject("ads").addComponent<StartUp>();
    // Runs the handler's own sequence directly. The component merely hosts it, so its handler and
    // web pointers stay null and its Run must not be used here.
    startUp->startSequence(handler.LoadAdvertisementSettingsOnline(&web, [&] { done = true; }));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < giveUp) {
      engine.frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // An empty list gives Default, so a failed run shows up as a wrong moment and not as a read
    // past the end.
    return handler.AdEvents.empty() ? AdvertisementEventType::Default : handler.AdEvents[0].DefinedName;
  };
  EXPECT_EQ(run(), AdvertisementEventType::GameComplete);
  // The log collects over all runs, so this has to be checked before the second run adds the
  // message.
  EXPECT_FALSE(log.contains("unchanged"));
  EXPECT_EQ(run(), AdvertisementEventType::GameComplete) << "the saved copy stays in force";
  EXPECT_TRUE(log.contains("The server's ad settings are unchanged"));
  EXPECT_EQ(readFile(localCopy()), kServedDocument);

  const std::string changed = document(moment("GamePause", "Vungle"));
  writeFile(served / "advertisement_settings/com.maker.ride.xml", changed);
  // The saved copy still says GameComplete when this run starts, so GamePause can come from the
  // server alone.
  EXPECT_EQ(run(), AdvertisementEventType::GamePause);
  EXPECT_EQ(readFile(localCopy()), changed);
}

TEST_F(HandlerFixture, PackageDocumentMissingFallsBackToTheBrandDefault) {
  writeFile(localCopy(), document(moment("GameFail", "Vungle")));
  const std::string brandDefault = document(moment("GamePause", "AppLovin"));
  // The server has no document for the package, so the handler asks for Default_ followed by the
  // brand name, here the packed Maker. The answer takes the place of the local copy and is saved
  // under the package's file name.
  writeFile(served / "advertisement_settings/Default_Maker.xml", brandDefault);
  settings_server::SettingsServer server(served);
  ASSERT_NE(server.start(), 0);
  packed.SETTINGS_SERVER = server.address();
  engine::Engine engine;
  auto& web = engine.addSystem(std::make_unique<engine::WebClient>());
  ads::AdvertisementHandler handler(storage, assets, packed);
  StartUp* startUp = engine.world().createObject("ads").addComponent<StartUp>();
  startUp->handler = &handler;
  startUp->web = &web;
  startUp->selected = packed.Brand;
  startUp->startSequence(startUp->Run());
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!startUp->brandDone && std::chrono::steady_clock::now() < giveUp) {
    engine.frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(handler.AdEvents.size(), 1u);
  EXPECT_EQ(handler.AdEvents[0].DefinedName, AdvertisementEventType::GamePause);
  EXPECT_EQ(readFile(localCopy()), brandDefault);
  EXPECT_EQ(startUp->selected.FB_URL, "") << "no brand document: the packed brand stays";
  EXPECT_TRUE(log.contains("Error Reading Brand File Online"));
}

}  // namespace
