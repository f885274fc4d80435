#pragma once
// The developers' save/load screen's file work: a player snapshot (a position and a name) kept
// as a small XML record in the game's data folder.
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <UserData xmlns:xsi="..." xmlns:xsd="...">
//     <_iUser><x>1</x><y>0</y><z>-4.5</z><name>Joe Schmoe</name></_iUser>
//   </UserData>
//
// The folder is given by the caller (the platform's writable data folder) and joined with the
// platform's separator. The on-screen buttons belong to the interface layer, which calls this.

#include "data/RecordFile.h"

#include <string>
#include <string_view>

namespace data {

struct DemoData {
  float x = 0.0f;  // metres
  float y = 0.0f;  // metres
  float z = 0.0f;  // metres
  std::string name;
  bool operator==(const DemoData&) const = default;
};

struct UserData {
  DemoData _iUser;
  bool operator==(const UserData&) const = default;
};

class GameSaveLoad {
 public:
  // fileLocation: the data folder; fileName: the snapshot's file name in it.
  explicit GameSaveLoad(std::string fileLocation, std::string fileName = "SaveData.xml");

  const std::string& FileLocation() const { return fileLocation_; }
  // The snapshot's full path: folder, platform separator, file name.
  std::string FilePath() const;

  // The snapshot as UTF-8 XML text.
  static std::string SerializeObject(const UserData& data);
  // Throws LevelFileError when the text is no UserData record.
  static UserData DeserializeObject(std::string_view xml);

  // Replaces the snapshot file with data (atomically) and logs "File written.".
  void CreateXML(std::string_view data) const;
  // The snapshot file's whole text; logs "File Read". Throws LevelFileError when unreadable.
  std::string LoadXML() const;

 private:
  std::string fileLocation_;
  std::string fileName_;
};

}  // namespace data
