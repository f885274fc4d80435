/*
 * Checks how the gameplay settings are read from an XML record and how product counts are joined
 * to them from the settings store. Most tests write a small GameplaySettings.xml into a temporary
 * folder, load it through Resources and then look at both the resulting fields and the captured
 * log. A missing record gives the defaults in silence, while a malformed one gives the same
 * defaults with an error. The last test reads the game's own packed record through the shared
 * instance instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/StoreKeys.h"
#include "core/TOLVGameplaySettings.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
namespace fs = std::filesystem;

// Shared by the missing-record test and the malformed cases. Because it looks at every setting, it
// also shows that a rejected record leaves none of its values behind.
void expectDefaults(const core::TOLVGameplaySettings& s) {
  EXPECT_EQ(s.TargetFrameRate, 60);
  EXPECT_EQ(s.vSync, core::vSyncCountType::DontvSync);
  EXPECT_EQ(s.TotalLevels, 10);
  EXPECT_EQ(s.ButtonsTypeInLevelSelection, core::SelectionScreenButtonsType::SimpleButtons);
  EXPECT_EQ(s.ButtonsTypeInLevelSelectionIndex, 0);
  EXPECT_FALSE(s.AlwaysShowDailyRewardOnStart);
  // Exact comparison of floats is fine here and for 0.5 below, since both values have exact binary
  // forms.
  EXPECT_EQ(s.HoursToCheckBeforeNextReward, 24.0f);
  EXPECT_FALSE(s.DailyRewards);
  EXPECT_TRUE(s.Products.empty());
  EXPECT_EQ(s.MAIN_MENU_NAME, "MainMenu");
}

// An assets folder of the test's own, with or without a gameplay settings record.
class GameplaySettingsTest : public ::testing::Test {
 protected:
  core::TOLVGameplaySettings loadText(std::string_view text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // load() opens the file. A named stream would still hold the text in its buffer during the
    // load.
    std::ofstream(folder / "GameplaySettings.xml") << text;
    return core::TOLVGameplaySettings::load(engine::Resources(folder.path()));
  }

  testing_support::TempFolder folder;
  // As a member it is in place before the test body runs, so it catches what load() logs.
  LogCapture log;
};

TEST_F(GameplaySettingsTest, WithoutTheResourceTheGameRunsOnDefaults) {
  expectDefaults(core::TOLVGameplaySettings::load(engine::Resources(folder.path())));
  // Having no record is a normal state, unlike having a broken one, so it must not be logged as an
  // error.
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(GameplaySettingsTest, ReadsEveryField) {
  // Each setting differs from its default, so a field the reader skipped would show up. The hours
  // have spaces around the number, which the reader must tolerate, and the comment node must not
  // be taken for an unknown field.
  const auto s = loadText(R"(<?xml version="1.0"?>
    <GameplaySettings>
      <!-- authored -->
      <TargetFrameRate>30</TargetFrameRate>
      <vSync>HalfOfRefreshRate</vSync>
      <TotalLevels>25</TotalLevels>
      <ButtonsTypeInLevelSelection>4</ButtonsTypeInLevelSelection>
      <ButtonsTypeInLevelSelectionIndex>2</ButtonsTypeInLevelSelectionIndex>
      <AlwaysShowDailyRewardOnStart>true</AlwaysShowDailyRewardOnStart>
      <HoursToCheckBeforeNextReward> 0.5 </HoursToCheckBeforeNextReward>
      <DailyRewards>true</DailyRewards>
      <MAIN_MENU_NAME>LevelSelection</MAIN_MENU_NAME>
      <Products>
        <Product ProductName="Nitrous Bottle" Consumeable="true" AmmountToAddWhenPurchased="5"
                 PurchaseWithCoins="true" PriceInCoins="500"/>
        <Product ProductName="Golden Bell" PurchaseWithDiamonds="true" PriceInDiamonds="20"/>
      </Products>
    </GameplaySettings>)");
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(s.TargetFrameRate, 30);
  EXPECT_EQ(s.vSync, core::vSyncCountType::HalfOfRefreshRate);
  EXPECT_EQ(s.TotalLevels, 25);
  // This setting is written as a number in the record, 4 for ExtraOption3, whereas vSync is
  // written by its name.
  EXPECT_EQ(s.ButtonsTypeInLevelSelection, core::SelectionScreenButtonsType::ExtraOption3);
  EXPECT_EQ(s.ButtonsTypeInLevelSelectionIndex, 2);
  EXPECT_TRUE(s.AlwaysShowDailyRewardOnStart);
  EXPECT_EQ(s.HoursToCheckBeforeNextReward, 0.5f);
  EXPECT_TRUE(s.DailyRewards);
  EXPECT_EQ(s.MAIN_MENU_NAME, "LevelSelection");
  ASSERT_EQ(s.Products.size(), 2u);
  // The record gives no ids: they come from the product's place in the list, the first being 0.
  EXPECT_EQ(s.Products[0].ProductId, 0);
  EXPECT_EQ(s.Products[0].ProductName, "Nitrous Bottle");
  EXPECT_TRUE(s.Products[0].Consumeable);
  EXPECT_EQ(s.Products[0].AmmountToAddWhenPurchased, 5);
  EXPECT_TRUE(s.Products[0].PurchaseWithCoins);
  EXPECT_EQ(s.Products[0].PriceInCoins, 500);
  // The first product leaves this attribute out. An omitted flag reads as false, and an omitted
  // amount as 1, as the second product shows.
  EXPECT_FALSE(s.Products[0].PurchaseWithDiamonds);
  EXPECT_EQ(s.Products[1].ProductId, 1);
  EXPECT_FALSE(s.Products[1].Consumeable);
  EXPECT_EQ(s.Products[1].AmmountToAddWhenPurchased, 1);
  EXPECT_EQ(s.Products[1].PriceInDiamonds, 20);
}

// One bad record and a fragment of the message it must cause. A fragment is enough, so the rest of
// the wording can change freely.
struct MalformedCase {
  const char* name;
  const char* text;
  const char* reason;  // part of the logged error
};

// Test names read the case, not its bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to the existing fixture, so these cases reuse its folder,
// log and loadText().
class GameplaySettingsMalformedTest : public GameplaySettingsTest,
                                      public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(GameplaySettingsMalformedTest, GivesTheDefaultsWithAnError) {
  // Values read before the fault must not survive: the Unclosed record sets TotalLevels to 3 and
  // RepeatedField offers 3 and then 4, yet both must end with the default of 10.
  expectDefaults(loadText(GetParam().text));
  EXPECT_TRUE(log.contains(LogLevel::Error, "Gameplay settings:"));
  EXPECT_TRUE(log.contains(LogLevel::Error, GetParam().reason));
}

// The level counts probe the limit from several sides: -1, 101, the largest 32-bit int and one
// past it. The last does not fit an int, and it must give the same range message instead of
// wrapping round to some other number.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameplaySettingsMalformedTest,
    ::testing::Values(
        MalformedCase{"NotXml", "TargetFrameRate = 30", "XML error"},
        MalformedCase{"Unclosed", "<GameplaySettings><TotalLevels>3</TotalLevels>", "XML error"},
        MalformedCase{"Empty", "", "XML error"},
        MalformedCase{"OtherRecord", "<LanguageSheet/>", "not <GameplaySettings>"},
        MalformedCase{"MisspeltField", "<GameplaySettings><TotalLevel>3</TotalLevel></GameplaySettings>",
                      "unknown field <TotalLevel>"},
        MalformedCase{"RepeatedField",
                      "<GameplaySettings><TotalLevels>3</TotalLevels><TotalLevels>4</TotalLevels>"
                      "</GameplaySettings>",
                      "given twice"},
        MalformedCase{"NotANumber",
                      "<GameplaySettings><TargetFrameRate>sixty</TargetFrameRate></GameplaySettings>",
                      "TargetFrameRate needs a whole number"},
        MalformedCase{"NumberWithTail",
                      "<GameplaySettings><TotalLevels>10 levels</TotalLevels></GameplaySettings>",
                      "TotalLevels"},
        MalformedCase{"NegativeLevels", "<GameplaySettings><TotalLevels>-1</TotalLevels></GameplaySettings>",
                      "from 0 to 100"},
        // The level screen builds buttons for every level: past what it can show, a count
        // would eat gigabytes or never finish building.
        MalformedCase{"MoreLevelsThanTheScreenShows",
                      "<GameplaySettings><TotalLevels>101</TotalLevels></GameplaySettings>",
                      "TotalLevels needs a whole number from 0 to 100, not \"101\""},
        MalformedCase{"LevelsAtTheIntegerLimit",
                      "<GameplaySettings><TotalLevels>2147483647</TotalLevels></GameplaySettings>",
                      "from 0 to 100"},
        MalformedCase{"LevelsPastTheIntegerLimit",
                      "<GameplaySettings><TotalLevels>2147483648</TotalLevels></GameplaySettings>",
                      "from 0 to 100"},
        MalformedCase{"HoursNotFinite",
                      "<GameplaySettings><HoursToCheckBeforeNextReward>nan"
                      "</HoursToCheckBeforeNextReward></GameplaySettings>",
                      "hours"},
        MalformedCase{"UnknownVSync", "<GameplaySettings><vSync>3</vSync></GameplaySettings>",
                      "vSync has no value"},
        MalformedCase{"FlagNotTrueOrFalse",
                      "<GameplaySettings><DailyRewards>yes</DailyRewards></GameplaySettings>",
                      "true or false"},
        MalformedCase{"ProductWithoutName",
                      "<GameplaySettings><Products><Product PriceInCoins=\"5\"/></Products>"
                      "</GameplaySettings>",
                      "needs a ProductName"},
        MalformedCase{"NegativePrice",
                      "<GameplaySettings><Products><Product ProductName=\"Bell\" PriceInCoins=\"-5\"/>"
                      "</Products></GameplaySettings>",
                      "PriceInCoins"},
        MalformedCase{"UnknownProductAttribute",
                      "<GameplaySettings><Products><Product ProductName=\"Bell\" Price=\"5\"/>"
                      "</Products></GameplaySettings>",
                      "unknown product attribute Price"}),
    [](const auto& param) { return std::string(param.param.name); });

// The accepting side of the limit: 100 passes where 101 is refused. Comparing with MaxLevels ties
// the constant to the number quoted in the error messages, so changing it means changing those
// cases too.
TEST_F(GameplaySettingsTest, AsManyLevelsAsTheScreenShowsAreAccepted) {
  const auto s = loadText("<GameplaySettings><TotalLevels>100</TotalLevels></GameplaySettings>");
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  EXPECT_EQ(s.TotalLevels, core::TOLVGameplaySettings::MaxLevels);
}

TEST_F(GameplaySettingsTest, ProductCountsComeFromTheStoreAtEachCall) {
  auto s = loadText(
      "<GameplaySettings><Products><Product ProductName=\"A\"/><Product ProductName=\"B\"/>"
      "</Products></GameplaySettings>");
  // The store gets a folder of its own, apart from the one that holds the settings record.
  testing_support::TempFolder data;
  engine::SettingsStore store(data.path());
  // Product 1 is the second in the list. Product 0 has nothing stored yet, so its count must read
  // as 0.
  store.setInt(core::StoreKeys::product(1), 3);
  auto& products = s.refreshedProducts(store);
  EXPECT_EQ(products[0].PurchasedCount, 0);
  EXPECT_EQ(products[1].PurchasedCount, 3);
  store.setInt(core::StoreKeys::product(0), 7);
  // Going from 3 back to 0 matters: a refresh that kept earlier counts, or only ever raised them,
  // would still report 3.
  store.setInt(core::StoreKeys::product(1), 0);
  EXPECT_EQ(s.refreshedProducts(store)[0].PurchasedCount, 7);
  EXPECT_EQ(s.refreshedProducts(store)[1].PurchasedCount, 0);

  // Settings without products must come through a refresh unharmed, even though the store holds
  // counts under product keys.
  core::TOLVGameplaySettings empty;
  EXPECT_TRUE(empty.refreshedProducts(store).empty());
}

TEST_F(GameplaySettingsTest, RefreshProductIdsNumbersInListOrder) {
  core::TOLVGameplaySettings s;
  s.Products.resize(3);
  // Two products share the id 9 and the middle one is left as created, so the right result can
  // come only from list position, not from adjusting the old ids.
  s.Products[0].ProductId = 9;
  s.Products[2].ProductId = 9;
  s.RefreshProductIds();
  EXPECT_EQ(s.Products[0].ProductId, 0);
  EXPECT_EQ(s.Products[1].ProductId, 1);
  EXPECT_EQ(s.Products[2].ProductId, 2);
}

// The record packed with the game reads without a complaint and is what Instance serves.
TEST(PackedGameplaySettingsTest, TheGamesOwnRecordLoadsCleanly) {
  // The capture must exist before Instance() is called, or errors logged while that call loads the
  // record would go unnoticed.
  LogCapture log;
  const core::TOLVGameplaySettings& s = core::TOLVGameplaySettings::Instance();
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  // Both calls must return the same object, not equal copies, so a reference kept by one caller
  // sees the same settings as everyone else.
  EXPECT_EQ(&s, &core::TOLVGameplaySettings::Instance());
  EXPECT_FALSE(s.Products.empty());
  for (std::size_t i = 0; i < s.Products.size(); ++i) {
    // Stored counts are keyed by product id, so an id that strayed from its index would show one
    // product with another's count.
    EXPECT_EQ(s.Products[i].ProductId, static_cast<int>(i));
  }
  // The static getters must agree with the shared instance, whatever number of levels the packed
  // record holds.
  EXPECT_EQ(core::TOLVGameplaySettings::getTotalNoOfLevels(), s.TotalLevels);
  EXPECT_EQ(core::TOLVGameplaySettings::getMAIN_MENU_NAME(), "MainMenu");
  EXPECT_GT(core::TOLVGameplaySettings::getTargetFrameRate(), 0);

  testing_support::TempFolder data;
  engine::SettingsStore store(data.path());
  store.setInt(core::StoreKeys::product(0), 4);
  // The count comes from the store passed in, here the test's own, even though the product list
  // belongs to the shared instance.
  EXPECT_EQ(core::TOLVGameplaySettings::getProducts(store)[0].PurchasedCount, 4);
}

}  // namespace
