// The language service over sheets held in memory: start choice, switching, lookups, failures.
#include "data/Language.h"
#include "data/StringExtensions.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>

namespace data {
namespace {

// Paths are matched exactly against the keys of an in-memory map, so a test makes a sheet appear,
// vanish or break by editing the map. A language reads through this same object, and an edit made
// after it was built still reaches its next load.
class SheetResources : public LanguageResources {
 public:
  // The transparent comparator lets find take a string_view directly, without building a
  // std::string for the lookup.
  std::map<std::string, std::string, std::less<>> files;
  bool Exists(std::string_view path) const override { return files.find(path) != files.end(); }
  std::optional<std::string> ReadText(std::string_view path) const override {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
};

// An empty string stands for "nothing remembered". The object outlives the languages of one test,
// so the code stored by one start is what the next start finds.
class RememberedLanguage : public LanguageMemory {
 public:
  std::string last;
  std::string LastLanguage() const override { return last; }
  void SetLastLanguage(std::string_view codeName) override { last = codeName; }
};

// Entries go in as ready markup and are not escaped here, so a test can also pass a malformed
// entry.
std::string sheet(const std::string& entries) {
  return "<?xml version=\"1.0\"?>\n<entries>\n" + entries + "</entries>\n";
}

// Three languages with two sheets each. Files, memory and log are shared by the languages a test
// makes, which is why tests clear parts of them between starts.
class LanguageTest : public ::testing::Test {
 protected:
  // A path is the language code, an underscore and the sheet title. The two sheets hold different
  // keys, so a lookup in the wrong sheet cannot pass by accident.
  LanguageTest() {
    files.files["Languages/EN_Main"] = sheet(R"(<entry name="MAIN_WELCOME">Welcome</entry>)");
    files.files["Languages/EN_Menu"] = sheet(R"(<entry name="PLAY">Play</entry>)");
    files.files["Languages/DE_Main"] = sheet(R"(<entry name="MAIN_WELCOME">Willkommen</entry>)");
    files.files["Languages/DE_Menu"] = sheet(R"(<entry name="PLAY">Spielen</entry>)");
    files.files["Languages/ES_Main"] = sheet(R"(<entry name="MAIN_WELCOME">Bienvenido</entry>)");
    files.files["Languages/ES_Menu"] = sheet(R"(<entry name="PLAY">Jugar</entry>)");
  }
  // Main comes first in the titles, and a Get without a title looks there. By default the device's
  // language is preferred and EN is the fallback.
  Language make(std::string defaultCode = "EN", bool preferDevice = true) {
    return Language(LocalizationSettings{.sheetTitles = {"Main", "Menu"},
                                         .useSystemLanguagePerDefault = preferDevice,
                                         .defaultLangCode = std::move(defaultCode)},
                    files, memory);
  }
  SheetResources files;
  RememberedLanguage memory;
  engine::LogCapture log;
};

TEST_F(LanguageTest, GermanDeviceStartsInGermanWhenItsFileExists) {
  Language language = make();
  language.Initialise({.systemLanguage = "German", .cultureIsoName = "de"});
  EXPECT_EQ(language.CurrentLanguage(), LanguageCode::DE);
  EXPECT_EQ(language.Get("MAIN_WELCOME"), "Willkommen");
  EXPECT_EQ(language.Get("PLAY", "Menu"), "Spielen");
  EXPECT_EQ(memory.last, "DE");
  // The codes come back in alphabetical order. The fallback to the first available language
  // depends on this, since DE is then the first.
  EXPECT_EQ(language.GetLanguages(), (std::vector<std::string>{"DE", "EN", "ES"}));

  // DE_Menu stays in place: losing the Main sheet alone is enough to make German unavailable.
  files.files.erase("Languages/DE_Main");
  // The first start stored DE. Clearing it leaves the device language as the only reason to try
  // German.
  memory.last.clear();
  Language withoutGerman = make();
  withoutGerman.Initialise({.systemLanguage = "German", .cultureIsoName = "de"});
  EXPECT_EQ(withoutGerman.CurrentLanguage(), LanguageCode::EN) << "the default code";
}

TEST_F(LanguageTest, StartChoiceFollowsLastLanguageThenCultureThenDefault) {
  // A remembered language that has a file beats the device, so ES wins over German.
  memory.last = "ES";
  Language remembered = make();
  remembered.Initialise({.systemLanguage = "German", .cultureIsoName = "de"});
  EXPECT_EQ(remembered.CurrentLanguage(), LanguageCode::ES);

  memory.last = "FR";  // stored, but has no file
  Language byCulture = make("EN");
  byCulture.Initialise({.systemLanguage = "Unknown", .cultureIsoName = "es"});
  EXPECT_EQ(byCulture.CurrentLanguage(), LanguageCode::ES)
      << "an unknown device language falls to the culture";

  // A start stores its choice, so without this the remembered language would decide before the
  // default is reached.
  memory.last.clear();
  Language invariant = make("DE");
  // No sheet matches "iv" and the device language is unknown, so only the default code is left.
  invariant.Initialise({.systemLanguage = "Unknown", .cultureIsoName = "iv"});
  EXPECT_EQ(invariant.CurrentLanguage(), LanguageCode::DE);

  // With the device preference off, neither the Spanish device nor the culture "es" decides the
  // start.
  Language notPreferred = make("DE", false);
  notPreferred.Initialise({.systemLanguage = "Spanish", .cultureIsoName = "es"});
  EXPECT_EQ(notPreferred.CurrentLanguage(), LanguageCode::DE);
}

TEST_F(LanguageTest, SwitchByTextIgnoresCaseAndUnknownTextGivesEnglish) {
  Language language = make("DE");
  // Empty device information leaves the default, DE, so the switch to "en" is a real change.
  language.Initialise({});
  EXPECT_TRUE(language.SwitchLanguage("en"));
  EXPECT_EQ(language.CurrentLanguage(), LanguageCode::EN);
  // Moving to Spanish first makes the English result below prove a switch: "xx" is upper-cased to
  // XX, logged as unknown, and still returns true because English was loaded.
  EXPECT_TRUE(language.SwitchLanguage("es"));
  EXPECT_TRUE(language.SwitchLanguage("xx"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "ERORR: There is no language: [XX]"));
  EXPECT_EQ(language.CurrentLanguage(), LanguageCode::EN);
}

TEST_F(LanguageTest, UnavailableCodeIsRefusedAndTheLanguageStays) {
  Language language = make();
  language.Initialise({.systemLanguage = "English"});
  // Unlike unknown text, a known code without a file does not fall back to English: the call
  // returns false and the current language is kept.
  EXPECT_FALSE(language.SwitchLanguage(LanguageCode::FR));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Could not switch from language EN to FR"));
  EXPECT_EQ(language.CurrentLanguage(), LanguageCode::EN);
}

TEST_F(LanguageTest, FirstLanguageFallsBackToTheFirstAvailable) {
  Language language = make("FR", false);
  language.Initialise({});
  // N is the code held before any language is loaded, so a failure during the first start names it
  // as the language being left.
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Could not switch from language N to FR"));
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Switched to DE instead"));
  EXPECT_EQ(language.CurrentLanguage(), LanguageCode::DE);

  // With no sheets there is nothing to fall back to. The start does not throw: the code stays N,
  // and a lookup logs the absent sheet and returns an empty text.
  files.files.clear();
  Language none = make("FR", false);
  none.Initialise({});
  EXPECT_TRUE(
      log.contains(engine::LogLevel::Error, "Please verify that you have the file: Resources/Languages/FR"));
  EXPECT_EQ(none.CurrentLanguage(), LanguageCode::N);
  EXPECT_EQ(none.Get("MAIN_WELCOME"), "");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "The sheet with title \"Main\" does not exist!"));
}

TEST_F(LanguageTest, MissingKeyShowsItselfAndUnknownSheetIsEmpty) {
  Language language = make();
  language.Initialise({.systemLanguage = "English"});
  // A missing key in a loaded sheet returns a visible marker, while a sheet title that is not
  // configured returns an empty text and logs an error.
  EXPECT_EQ(language.Get("NO_SUCH_KEY"), "MISSING LANG:NO_SUCH_KEY");
  EXPECT_EQ(language.Get("PLAY", "Shop"), "");
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "The sheet with title \"Shop\" does not exist!"));
}

TEST_F(LanguageTest, BrokenSheetOnASwitchKeepsEarlierSheetsAndAnnouncesNothing) {
  Language language = make();
  std::vector<LanguageCode> announced;
  // Registered before Initialise so that the start itself is recorded. The failed switch must then
  // add nothing to the list.
  language.SetChangedListener([&](LanguageCode code) { announced.push_back(code); });
  language.Initialise({.systemLanguage = "English"});
  // The entry has no name attribute, which the sheet reader refuses. Main is read before Menu, so
  // the Spanish Main is already in place when this one throws, and the old English Menu is gone as
  // well.
  files.files["Languages/ES_Menu"] = sheet(R"(<entry>no name</entry>)");
  EXPECT_THROW(language.SwitchLanguage(LanguageCode::ES), LanguageError);
  EXPECT_EQ(language.CurrentLanguage(), LanguageCode::ES) << "the new language is already current";
  EXPECT_EQ(language.Get("MAIN_WELCOME"), "Bienvenido");
  EXPECT_EQ(language.Get("PLAY", "Menu"), "MISSING LANG:PLAY") << "the failing sheet stays empty";
  EXPECT_EQ(announced, std::vector<LanguageCode>{LanguageCode::EN});
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Languages/ES_Menu"));
  EXPECT_TRUE(language.SwitchLanguage(LanguageCode::DE)) << "a later switch works";
}

TEST_F(LanguageTest, FailedInitialisationIsNotRetried) {
  files.files["Languages/EN_Menu"] = "<entries><a></a></a></a></entries>";  // refused by the reader
  Language language = make();
  EXPECT_THROW(language.Initialise({.systemLanguage = "English"}), LanguageError);
  // The failure sticks to the object: lookups, switches and even a second Initialise throw,
  // although the German sheets are intact.
  EXPECT_THROW(language.Get("MAIN_WELCOME"), LanguageError);
  EXPECT_THROW(language.SwitchLanguage(LanguageCode::DE), LanguageError);
  EXPECT_THROW(language.Initialise({}), LanguageError);
}

// The sheet reader alone.
struct SheetCase {
  const char* what;
  std::string text;
  std::map<std::string, std::string> table;  // empty with error: refused
  // Defaults to false, so a row that expects a table can leave it out.
  bool refused = false;
};

class LanguageSheetTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(LanguageSheetTest, ReadsTheTable) {
  const SheetCase& c = GetParam();
  const XMLParser parser;
  if (c.refused) {
    // Any exception type counts, because the rows mix text the XML reader rejects with readable
    // XML that is not a valid sheet.
    EXPECT_ANY_THROW(ReadLanguageSheet(parser, c.text, "test")) << c.what;
    return;
  }
  const LanguageTable table = ReadLanguageSheet(parser, c.text, "test");
  // Copied into an ordered map, the type of the expected table, so the comparison does not depend
  // on the order in which the sheet's table is iterated.
  const std::map<std::string, std::string> sorted(table.begin(), table.end());
  EXPECT_EQ(sorted, c.table) << c.what;
}

// In the first row " A &amp;lt; B " is trimmed, then &amp; is replaced last, giving "A &lt; B".
// Replacing it first would create a new &lt; and turn that into "<". The literal before Bonjour is
// split because a hex escape takes in every hex digit that follows, and B is one.
const SheetCase kSheets[] = {
    {"white space trimmed, entities replaced once, &amp; last",
     "<entries><entry name=\"K\"> A &amp;lt; B </entry></entries>",
     {{"K", "A &lt; B"}}},
    {"all five entities",
     "<entries><entry name=\"K\">&apos;&quot;&gt;&lt;&amp;</entry></entries>",
     {{"K", "'\"><&"}}},
    {"a later entry replaces an earlier one",
     "<entries><entry name=\"K\">1</entry><entry name=\"K\">2</entry></entries>",
     {{"K", "2"}}},
    {"only the first entries element",
     "<entries><entry name=\"A\">a</entry></entries><entries><entry name=\"B\">b</entry></entries>",
     {{"A", "a"}}},
    {"Unicode spaces at the ends go too, inside they stay",
     "<entries><entry name=\"K\">\xC2\xA0"
     "Bonjour\xC2\xA0!\xE3\x80\x80</entry></entries>",
     {{"K", "Bonjour\xC2\xA0!"}}},
    {"line breaks inside are kept",
     "<entries><entry name=\"K\">\n one\ntwo \n</entry></entries>",
     {{"K", "one\ntwo"}}},
    {"no entries element", "<other></other>", {}, true},
    {"no entry elements", "<entries></entries>", {}, true},
    {"an entry without a name", "<entries><entry name=\"A\">a</entry><entry>b</entry></entries>", {}, true},
    {"a text the reader refuses", "</entries>", {}, true},
};

INSTANTIATE_TEST_SUITE_P(Sheets, LanguageSheetTest, ::testing::ValuesIn(kSheets));

// An empty text has no entity to replace and must pass through unchanged.
TEST(StringExtensions, UnescapeXMLKeepsAnEmptyText) { EXPECT_EQ(StringExtensions::UnescapeXML(""), ""); }

}  // namespace
}  // namespace data
