/*
 * Checks how packed resources are read by relative name and how the assets folder is found. The
 * reading tests build a small assets folder in a temporary place and look at both the returned
 * value and the log, because a missing resource is quiet while a refused name is an error. The
 * folder tests check the candidate list directly, then copy a probe executable into different
 * layouts and run it, since the search depends on where the executable lies. Decoy files in the
 * current folder show that it plays no part.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/resources/AssetsFolder.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Resources;
namespace fs = std::filesystem;

// Writes the bytes by their count, not up to a zero, and in binary mode, so embedded zeros and
// line ends arrive unchanged. Missing parent folders are made first.
void writeFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An assets folder inside a temporary folder, with a file beside it that no name may reach.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(folder / "assets" / "GameplaySettings.xml", "<GameplaySettings/>");
    writeFile(folder / "assets" / "lang" / "English.xml", "<Language name=\"English\"/>");
    // The length of 7 is given because the literal has a zero after "RIFF"; without it the string
    // would end there.
    writeFile(folder / "assets" / "sounds" / "coin.wav", std::string("RIFF\0\x01\xff", 7));
    fs::create_directories(folder / "assets" / "textures");
    writeFile(folder / "secret.txt", "not a resource");
  }

  testing_support::TempFolder folder;
  LogCapture log;
};

TEST_F(ResourcesTest, ReadsTextsAndBytesByRelativeName) {
  const Resources resources(folder / "assets");
  EXPECT_EQ(resources.readText("GameplaySettings.xml"), "<GameplaySettings/>");
  EXPECT_EQ(resources.readText("lang/English.xml"), "<Language name=\"English\"/>");
  const auto bytes = resources.readBytes("sounds/coin.wav");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{'R', 'I', 'F', 'F', 0, 1, 0xff}));
  EXPECT_EQ(resources.pathOf("sounds/coin.wav"), folder / "assets" / "sounds" / "coin.wav");
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, MissingResourceIsAbsentAndQuiet) {
  const Resources resources(folder / "assets");
  EXPECT_EQ(resources.readText("lang/Klingon.xml"), std::nullopt);
  EXPECT_EQ(resources.readBytes("textures"), std::nullopt);  // a folder is not a resource
  EXPECT_EQ(resources.pathOf("nothing.png"), std::nullopt);
  // A root that does not exist behaves like an empty one: names are absent, and no error is
  // logged.
  const Resources nowhere(folder / "no-such-assets");
  EXPECT_EQ(nowhere.readText("GameplaySettings.xml"), std::nullopt);
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(ResourcesTest, NamesThatLeaveTheAssetsFolderAreRefused) {
  const Resources resources(folder / "assets");
  const std::string absolute = (folder / "secret.txt").string();
  // Covers a climb at the start, a climb from a subfolder, an absolute path, the empty name and a
  // name with a zero inside. The last is 18 characters long, and cut at its zero it would name the
  // existing lang/English.xml.
  for (const std::string& name : {std::string("../secret.txt"), std::string("lang/../../secret.txt"),
                                  absolute, std::string(), std::string("lang/English.xml\0x", 18)}) {
    SCOPED_TRACE(name);
    // Cleared for each name, so an earlier refusal cannot satisfy the log check of a later one.
    log.clear();
    EXPECT_EQ(resources.readText(name), std::nullopt);
    EXPECT_EQ(resources.readBytes(name), std::nullopt);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Packed resources: refusing"));
  }
  // A ".." that stays inside is still refused: names never walk up.
  EXPECT_EQ(resources.readText("lang/../GameplaySettings.xml"), std::nullopt);
}

TEST(AssetsFolderTest, CandidatesStartBesideTheExecutableAndEndInTheSourceTree) {
  // The path need not exist, as the candidates are worked out from the text alone.
  const auto candidates = engine::assetsFolderCandidates("/opt/game/bin");
  ASSERT_EQ(candidates.size(), 4u);
  EXPECT_EQ(candidates[0], fs::path("/opt/game/bin/assets"));
  EXPECT_EQ(candidates[1], fs::path("/opt/game/assets"));
  // The third candidate is share/<folder>/assets. The folder between is left open here, so two
  // parents up must be share.
  EXPECT_EQ(candidates[2].parent_path().parent_path(), fs::path("/opt/game/share"));
  EXPECT_EQ(candidates[2].filename(), "assets");
  EXPECT_EQ(candidates[3].filename(), "assets");
}

TEST(AssetsFolderTest, TestExecutableFindsTheGamesAssetsWhateverTheCurrentFolder) {
  testing_support::TempFolder elsewhere;
  const fs::path before = fs::current_path();
  fs::current_path(elsewhere.path());
  const auto found = engine::findAssetsFolder();
  // Restored before any assertion can leave the test, as the temporary folder is deleted at its
  // end and later tests need a valid current folder.
  fs::current_path(before);
  ASSERT_TRUE(found.has_value());
  EXPECT_TRUE(fs::is_directory(*found));
  EXPECT_NE(found->parent_path(), elsewhere.path());
}

// Runs a copy of the probe executable placed at `exe`, from an unrelated current folder, and
// returns what it printed for the resource `name`.
std::string runProbeAt(const fs::path& exe, const fs::path& cwd, std::string_view name) {
  fs::create_directories(exe.parent_path());
  // The probe is copied, not linked, so that its own location really is the one under test.
  fs::copy_file(RESOURCES_PROBE, exe, fs::copy_options::overwrite_existing);
  // The single quotes allow spaces in the paths, which must not contain a single quote themselves.
  // Error output is dropped so that it cannot mix with the printed text.
  const std::string command =
      "cd '" + cwd.string() + "' && '" + exe.string() + "' '" + std::string(name) + "' 2>/dev/null";
  std::string out;
  // If the shell cannot be started the result stays empty, which none of the callers accepts.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
  }
  return out;
}

struct LayoutCase {
  const char* name;
  const char* assets;  // the assets folder, relative to the install prefix
};

// Makes googletest show a case by its name in messages instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class AssetsLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// An executable in <prefix>/bin finds the assets of its layout, whatever the current folder,
// and before the source tree's folder.
TEST_P(AssetsLayoutTest, ExecutableFindsItsOwnAssets) {
  testing_support::TempFolder prefix;
  testing_support::TempFolder elsewhere;
  // A decoy: if the search looked in the current folder, the probe would print this text.
  writeFile(elsewhere / "assets" / "probe.txt", "current folder");
  fs::path assets = prefix / GetParam().assets;
  // The installed layout has a folder name that the engine chooses, so the path is taken from the
  // candidate list and replaces the one from the table.
  if (std::string_view(GetParam().name) == "Installed") {
    assets = engine::assetsFolderCandidates(prefix / "bin")[2];
  }
  // The file holds the layout's own name, so the printed text proves which folder was read.
  writeFile(assets / "probe.txt", GetParam().name);
  EXPECT_EQ(runProbeAt(prefix / "bin" / "game", elsewhere.path(), "probe.txt"), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssetsLayoutTest,
                         ::testing::Values(LayoutCase{"BesideTheExecutable", "bin/assets"},
                                           LayoutCase{"OneLevelUp", "assets"},
                                           LayoutCase{"Installed", "share"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(AssetsFolderTest, NothingNearTheExecutableFallsBackToTheSourceTree) {
  testing_support::TempFolder prefix;
  testing_support::TempFolder elsewhere;
  writeFile(elsewhere / "assets" / "GameplaySettings.xml", "<current-folder/>");
  const std::string found = runProbeAt(prefix / "bin" / "game", elsewhere.path(), "GameplaySettings.xml");
  EXPECT_NE(found, "<current-folder/>");
  // The opening tag comes from the settings file in the source tree; neither the decoy nor the
  // probe's "absent" contains it.
  EXPECT_NE(found.find("<GameplaySettings>"), std::string::npos);
}

}  // namespace
