#include "data/LanguageSheet.h"

#include "data/StringExtensions.h"

#include <optional>

namespace data {
namespace {

// The length of the white-space character the UTF-8 text starts with (at the front) or ends
// with (at the back), or 0. White space is what the sheets' authoring tools count as such: the
// ASCII blanks and controls and the Unicode spaces (no-break space included).
std::size_t spaceAt(std::string_view s, bool front) {
  static constexpr std::string_view kSpaces[] = {
      "\t",           "\n",           "\v",           "\f",           "\r",           " ",
      "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
      "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
      "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
      "\xE3\x80\x80",
  };
  for (const std::string_view space : kSpaces) {
    if (front ? s.starts_with(space) : s.ends_with(space)) return space.size();
  }
  return 0;
}

std::string_view trimmed(std::string_view s) {
  while (const std::size_t n = spaceAt(s, true)) s.remove_prefix(n);
  while (const std::size_t n = spaceAt(s, false)) s.remove_suffix(n);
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
    const std::optional<std::string_view> key = entry.FindString("@name");
    if (!key) {
      throw LanguageError("language file " + std::string(source) + ": entry " + std::to_string(i) +
                          " has no name attribute");
    }
    table.insert_or_assign(std::string(*key), StringExtensions::UnescapeXML(trimmed(entry.Text())));
  }
  return table;
}

}  // namespace data
