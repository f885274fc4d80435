// The player snapshot file: written into the given folder with the platform's separator, read back.
#include "data/GameSaveLoad.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace data {
namespace {

TEST(GameSaveLoad, SnapshotRoundTripThroughTheDataFolder) {
  engine::LogCapture log;
  const testing_support::TempFolder folder;
  const GameSaveLoad screen(folder.path().string());
  EXPECT_EQ(std::filesystem::path(screen.FilePath()), folder.path() / "SaveData.xml");

  UserData data;
  // These three numbers are exact in binary, so the record read back can be compared with plain
  // equality. The name holds the characters that XML must escape.
  data._iUser = DemoData{.x = 1.0f, .y = 0.5f, .z = -4.25f, .name = "Joe Schmoe <&>"};
  const std::string xml = GameSaveLoad::SerializeObject(data);
  // Looks at the text itself, because a writer and a reader that shared the same escaping mistake
  // would still agree in the round trip.
  EXPECT_NE(xml.find("<_iUser>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<name>Joe Schmoe &lt;&amp;&gt;</name>"), std::string::npos) << xml;
  screen.CreateXML(xml);
  EXPECT_TRUE(log.contains("File written."));

  const std::string read = screen.LoadXML();
  EXPECT_TRUE(log.contains("File Read"));
  EXPECT_EQ(GameSaveLoad::DeserializeObject(read), data);
}

// The first input is well-formed XML with another root element, so it is refused for its record
// and not its syntax. The second folder has no snapshot, which must both throw and log.
TEST(GameSaveLoad, WrongRecordAndMissingFileThrow) {
  engine::LogCapture log;
  const testing_support::TempFolder folder;
  EXPECT_THROW(GameSaveLoad::DeserializeObject("<LevelContainer/>"), LevelFileError);
  EXPECT_THROW(GameSaveLoad(folder.path().string()).LoadXML(), LevelFileError);
  EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Snapshot not read"));
}

}  // namespace
}  // namespace data
