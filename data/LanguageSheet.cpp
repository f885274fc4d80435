#include "data/LanguageSheet.h"

#include "data/StringExtensions.h"

namespace game {
namespace {

std::string_view trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

LanguageTable ReadLanguageSheet(const XMLParser& parser, std::string_view text, std::string_view source) {
  const XMLNode root = parser.Parse(text);
  const XMLNodeList* entriesList = root.FindList("entries");
  if (!entriesList || entriesList->empty()) {
    throw LanguageError("language file " + std::string(source) + " has no <entries> element");
  }
  const XMLNodeList* entries = (*entriesList)[0].FindList("entry");
  if (!entries) {
    throw LanguageError("language file " + std::string(source) + " has no <entry> elements");
  }
  LanguageTable table;
  table.reserve(entries->size());
  for (std::size_t i = 0; i < entries->size(); ++i) {
    const XMLNode& entry = (*entries)[i];
    const std::string* key = entry.FindString("@name");
    if (!key) {
      throw LanguageError("language file " + std::string(source) + ": entry " + std::to_string(i) +
                          " has no name attribute");
    }
    table.insert_or_assign(*key, StringExtensions::UnescapeXML(trimmed(entry.Text())));
  }
  return table;
}

}  // namespace game
