/*
 * Turns a player snapshot into XML text and back, and moves such text to and from one file. The
 * two halves meet only in the text: SerializeObject's result is what CreateXML stores, and
 * LoadXML's result is what DeserializeObject reads. File failures are logged here and passed on,
 * so callers still have to handle them.
 */
#include "data/GameSaveLoad.h"

#include "engine/core/Log.h"

#include <filesystem>

namespace data {

GameSaveLoad::GameSaveLoad(std::string fileLocation, std::string fileName)
    : fileLocation_(std::move(fileLocation)), fileName_(std::move(fileName)) {}

std::string GameSaveLoad::FilePath() const {
  // An absolute file name would replace the folder here, as the path operator does.
  return (std::filesystem::path(fileLocation_) / fileName_).string();
}

std::string GameSaveLoad::SerializeObject(const UserData& data) {
  pugi::xml_document doc;
  pugi::xml_node root = record::startDocument(doc, "UserData");
  pugi::xml_node user = root.append_child("_iUser");
  user.append_child("x").text() = record::formatFloat(data._iUser.x).c_str();
  user.append_child("y").text() = record::formatFloat(data._iUser.y).c_str();
  user.append_child("z").text() = record::formatFloat(data._iUser.z).c_str();
  user.append_child("name").text() = data._iUser.name.c_str();
  return record::documentText(doc);
}

UserData GameSaveLoad::DeserializeObject(std::string_view xml) {
  pugi::xml_document doc;
  pugi::xml_node root = record::readDocument(doc, xml, "UserData", "snapshot");
  UserData data;
  // A record without this element is no error: the result keeps its zeros and empty name.
  if (pugi::xml_node user = root.child("_iUser")) {
    const RecordVector3 v = record::readVector(user, "snapshot: _iUser");
    data._iUser.x = v.x;
    data._iUser.y = v.y;
    data._iUser.z = v.z;
    data._iUser.name = user.child("name").text().get();
  }
  return data;
}

void GameSaveLoad::CreateXML(std::string_view data) const {
  const std::string path = FilePath();
  try {
    record::replaceFile(path, data);
  } catch (const LevelFileError& e) {
    engine::Log::error("Snapshot not saved: {}", e.what());
    // Rethrown so that the success line below is reached only after a finished replace.
    throw;
  }
  engine::Log::info("File written.");
}

std::string GameSaveLoad::LoadXML() const {
  std::string text;
  try {
    text = record::readFile(FilePath());
  } catch (const LevelFileError& e) {
    engine::Log::error("Snapshot not read: {}", e.what());
    throw;
  }
  engine::Log::info("File Read");
  return text;
}

}  // namespace data
