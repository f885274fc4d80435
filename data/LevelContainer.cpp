/*
 * Writes level lists to XML files and reads them back, with the XML and number work done by the
 * record functions. Saving builds the whole text first and then replaces the file; loading reads
 * the whole file and then parses it. Save and both loads log a LevelFileError once and pass it on,
 * so callers still have to handle it.
 */
#include "data/LevelContainer.h"

#include "engine/core/Log.h"

namespace data {

std::string LevelContainer::ToText() const {
  pugi::xml_document doc;
  pugi::xml_node root = record::startDocument(doc, "LevelContainer");
  pugi::xml_node levels = root.append_child("Levels");
  for (const Level& level : Levels) {
    pugi::xml_node node = levels.append_child("Level");
    record::writeVector(node, "StartPosition", level.StartPosition);
    node.append_child("DifficultyFactor").text() = level.DifficultyFactor;
  }
  return record::documentText(doc);
}

void LevelContainer::Save(const std::string& path) const {
  try {
    record::replaceFile(path, ToText());
  } catch (const LevelFileError& e) {
    engine::Log::error("Level file not saved: {}", e.what());
    throw;
  }
}

namespace {

LevelContainer readLevels(std::string_view text, std::string_view source) {
  pugi::xml_document doc;
  pugi::xml_node root = record::readDocument(doc, text, "LevelContainer", source);
  LevelContainer container;
  int index = 0;
  // A missing Levels element acts as an empty one and gives a container without levels.
  for (pugi::xml_node node : root.child("Levels").children("Level")) {
    // Counts from 0 and leads the error texts, so a bad x in the second level is reported at
    // "Levels/Level[1]/StartPosition/x" after the source's name.
    const std::string where = std::string(source) + ": Levels/Level[" + std::to_string(index++) + "]";
    Level level;
    if (pugi::xml_node start = node.child("StartPosition")) {
      level.StartPosition = record::readVector(start, where + "/StartPosition");
    }
    if (pugi::xml_node factor = node.child("DifficultyFactor")) {
      level.DifficultyFactor = record::parseInt(factor.text().get(), where + "/DifficultyFactor");
    }
    container.Levels.push_back(level);
  }
  return container;
}

LevelContainer loadLogged(std::string_view text, std::string_view source) {
  try {
    return readLevels(text, source);
  } catch (const LevelFileError& e) {
    engine::Log::error("Level file not loaded: {}", e.what());
    throw;
  }
}

}  // namespace

LevelContainer LevelContainer::Load(const std::string& path) {
  std::string text;
  // Covers only the reading of the file: loadLogged logs its own errors, and a parse error caught
  // here as well would be logged twice.
  try {
    text = record::readFile(path);
  } catch (const LevelFileError& e) {
    engine::Log::error("Level file not loaded: {}", e.what());
    throw;
  }
  return loadLogged(text, path);
}

LevelContainer LevelContainer::LoadFromText(std::string_view text) { return loadLogged(text, "level text"); }

}  // namespace data
