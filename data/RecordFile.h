#pragma once
// Shared pieces of the game's small XML record files (level containers, player snapshots):
// invariant number text, strict number reading, whole-file reads and atomic replacement.

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

namespace data {

class LevelFileError : public std::runtime_error {
 public:
  explicit LevelFileError(const std::string& what) : std::runtime_error(what) {}
};

// A 3D vector as a record field: elements x, y, z.
struct RecordVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  bool operator==(const RecordVector3&) const = default;
};

namespace record {

// Shortest text that reads back to the same float, in the invariant culture ("0.1", "1E-07",
// "NaN", "INF", "-INF").
std::string formatFloat(float value);
// Reads a float as the serializer writes it (surrounding white space allowed); throws
// LevelFileError naming where when the text is no number.
float parseFloat(std::string_view text, std::string_view where);
// Reads a decimal int (surrounding white space allowed, optional sign, in range).
int parseInt(std::string_view text, std::string_view where);

// A new document with the declaration and a root element carrying the schema-instance
// namespace declarations.
pugi::xml_node startDocument(pugi::xml_document& doc, const char* rootName);
// The document as UTF-8 text, indented two blanks per level.
std::string documentText(const pugi::xml_document& doc);
// Parses text; throws when it is no well-formed XML or its root element is not rootName.
pugi::xml_node readDocument(pugi::xml_document& doc, std::string_view text, const char* rootName,
                            std::string_view source);

void writeVector(pugi::xml_node parent, const char* name, const RecordVector3& v);
RecordVector3 readVector(pugi::xml_node node, std::string_view where);

// The whole file as text; throws when it cannot be read.
std::string readFile(const std::string& path);
// Replaces the file at path with text: written to a temporary file beside it, flushed to disk,
// then renamed over the old one, so a failure leaves the old file (or none) intact.
void replaceFile(const std::string& path, std::string_view text);

}  // namespace record
}  // namespace data
