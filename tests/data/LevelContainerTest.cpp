// Level container files: the layout written, the round trip, and the refusals on load.
#include "data/LevelContainer.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace data {
namespace {

// The second level carries the hard numbers: 0.1 has no exact binary form, 1e-7 and 3.4e20 need
// exponents, and the difficulty is negative. The layout test and the round trip both rely on these
// values.
LevelContainer twoLevels() {
  LevelContainer c;
  c.Levels.push_back(Level{.StartPosition = {0.0f, 1.5f, -12.25f}, .DifficultyFactor = 1});
  c.Levels.push_back(Level{.StartPosition = {0.1f, 1e-7f, 3.4e20f}, .DifficultyFactor = -3});
  return c;
}

// Replaces the file's content. The temporary stream closes at the end of the statement, so the
// text is on disk when the function returns.
void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(LevelContainer, WritesTheSerializersLayout) {
  const std::string text = twoLevels().ToText();
  // A search with rfind from position 0 can only match at the start, so this checks that the text
  // begins with the declaration.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n", 0), 0u) << text;
  // Exponents are written with a capital E, a sign and at least two digits, so 1e-7 becomes 1E-07
  // and 3.4e20 becomes 3.4E+20. Whole floats carry no decimal point, as in 0.
  const std::string expected =
      "<LevelContainer xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
      "  <Levels>\n"
      "    <Level>\n"
      "      <StartPosition>\n"
      "        <x>0</x>\n"
      "        <y>1.5</y>\n"
      "        <z>-12.25</z>\n"
      "      </StartPosition>\n"
      "      <DifficultyFactor>1</DifficultyFactor>\n"
      "    </Level>\n"
      "    <Level>\n"
      "      <StartPosition>\n"
      "        <x>0.1</x>\n"
      "        <y>1E-07</y>\n"
      "        <z>3.4E+20</z>\n"
      "      </StartPosition>\n"
      "      <DifficultyFactor>-3</DifficultyFactor>\n"
      "    </Level>\n"
      "  </Levels>\n"
      "</LevelContainer>\n";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
}

TEST(LevelContainer, SavedFileLoadsBackTheSameLevels) {
  const testing_support::TempFolder folder;
  const std::string path = folder.file("levels.xml");
  // Save must replace a file that already exists at the path, not only create a new one.
  writeText(path, "an older file");
  const LevelContainer saved = twoLevels();
  saved.Save(path);

  const LevelContainer loaded = LevelContainer::Load(path);
  // Stops the test on a wrong count, since the loop below indexes both levels.
  ASSERT_EQ(loaded.Levels.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    // Positions are compared exactly, without a tolerance: the written digits must be enough to
    // read back the same float.
    EXPECT_EQ(loaded.Levels[i].StartPosition, saved.Levels[i].StartPosition) << i;
    EXPECT_EQ(loaded.Levels[i].DifficultyFactor, saved.Levels[i].DifficultyFactor) << i;
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the temporary file was renamed";
}

TEST(LevelContainer, SpecialNumbersAndAbsentFieldsRead) {
  // Blanks around a number are ignored and a leading plus is accepted. The first level leaves out
  // z and the difficulty, the second leaves out its position, and neither is an error: z reads as
  // 0.
  const LevelContainer loaded = LevelContainer::LoadFromText(
      "<LevelContainer><Levels><Level><StartPosition><x> INF </x><y>NaN</y></StartPosition>"
      "</Level><Level><DifficultyFactor>+7</DifficultyFactor></Level></Levels></LevelContainer>");
  ASSERT_EQ(loaded.Levels.size(), 2u);
  EXPECT_TRUE(std::isinf(loaded.Levels[0].StartPosition.x));
  EXPECT_TRUE(std::isnan(loaded.Levels[0].StartPosition.y));
  EXPECT_EQ(loaded.Levels[0].StartPosition.z, 0.0f);
  EXPECT_EQ(loaded.Levels[1].DifficultyFactor, 7);
}

struct RefusedText {
  const char* what;
  std::string text;
  // Looked for in both the exception's message and the log, so the two must carry the same
  // wording.
  std::string error;  // a fragment of the error
};

class LevelRefusedTest : public ::testing::TestWithParam<RefusedText> {};

TEST_P(LevelRefusedTest, ThrowsAClearError) {
  // Created before the load so that the error logged during it is captured.
  engine::LogCapture log;
  const RefusedText& c = GetParam();
  try {
    LevelContainer::LoadFromText(c.text);
    // Reached only when the load succeeds. An exception of another type is not caught below and
    // also fails the test.
    FAIL() << c.what << ": no error";
  } catch (const LevelFileError& e) {
    EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.what << ": " << e.what();
  }
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.error)) << c.what;
}

// Levels are counted from 0 in the error's path: in the out-of-range row the empty first Level is
// [0], so the bad value is reported at Level[1]. Its 99999999999 is above 2147483647, the largest
// 32-bit int. The decimal sign is a point, so "1,5" is refused instead of being read as 1.
const RefusedText kRefused[] = {
    {"wrong root", "<?xml version=\"1.0\"?><UserData><_iUser/></UserData>",
     "root element is <UserData>, expected <LevelContainer>"},
    {"not XML", "<LevelContainer><Levels>", "not readable XML"},
    {"empty text", "", "not readable XML"},
    {"a float that is no number",
     "<LevelContainer><Levels><Level><StartPosition><x>1,5</x></StartPosition></Level></Levels></"
     "LevelContainer>",
     "Levels/Level[0]/StartPosition/x: \"1,5\" is not a number"},
    {"lower-case inf is not the file's spelling",
     "<LevelContainer><Levels><Level><StartPosition><z>inf</z></StartPosition></Level></Levels></"
     "LevelContainer>",
     "StartPosition/z: \"inf\" is not a number"},
    {"a difficulty out of range",
     "<LevelContainer><Levels><Level/><Level><DifficultyFactor>99999999999</DifficultyFactor></Level></"
     "Levels></LevelContainer>",
     "Levels/Level[1]/DifficultyFactor: \"99999999999\" is not a whole number"},
    {"a fractional difficulty",
     "<LevelContainer><Levels><Level><DifficultyFactor>2.5</DifficultyFactor></Level></Levels></"
     "LevelContainer>",
     "is not a whole number"},
};

INSTANTIATE_TEST_SUITE_P(Load, LevelRefusedTest, ::testing::ValuesIn(kRefused));

TEST(LevelContainer, MissingFileAndUnwritableFolderThrow) {
  engine::LogCapture log;
  const testing_support::TempFolder folder;
  EXPECT_THROW(LevelContainer::Load(folder.file("absent.xml")), LevelFileError);
  // Save does not create missing parent folders; it throws.
  EXPECT_THROW(twoLevels().Save(folder.file("no/such/folder/levels.xml")), LevelFileError);
  // Two failures give exactly two errors, so neither is logged a second time on its way out.
  EXPECT_EQ(log.count(engine::LogLevel::Error), 2);
}

}  // namespace
}  // namespace data
