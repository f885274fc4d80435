#pragma once
// Level descriptions kept in an XML file: a container of levels, each with the place the bicycle
// starts and how hard the level is. The file is laid out as a reflection-based serializer
// writes records (one element per field, in declaration order, invariant number format):
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <LevelContainer xmlns:xsi="..." xmlns:xsd="...">
//     <Levels>
//       <Level>
//         <StartPosition><x>0</x><y>0</y><z>12.5</z></StartPosition>
//         <DifficultyFactor>2</DifficultyFactor>
//       </Level>
//     </Levels>
//   </LevelContainer>
//
// Errors (unreadable file, not XML, wrong root element, a number that does not read) throw
// LevelFileError with the file and the element named; saving never leaves a half-written file.

#include "data/RecordFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace data {

struct Level {
  RecordVector3 StartPosition;  // metres, world space
  int DifficultyFactor = 0;
};

struct LevelContainer {
  std::vector<Level> Levels;

  // Writes the container to path, replacing any file there.
  void Save(const std::string& path) const;
  static LevelContainer Load(const std::string& path);
  static LevelContainer LoadFromText(std::string_view text);

  // The file's text, as Save writes it.
  std::string ToText() const;
};

}  // namespace data
