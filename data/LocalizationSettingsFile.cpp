/*
 * Parses the packed language settings from XML, starting from the defaults and overwriting only
 * the fields whose elements are present. Each refusal goes through one function that logs the
 * reason and then throws it.
 */
#include "data/LocalizationSettingsFile.h"

#include "data/LanguageSheet.h"
#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <string>

namespace data {
namespace {

[[noreturn]] void fail(const std::string& why) {
  const std::string line = "LocalizationSettings: " + why;
  engine::Log::error(line);
  throw LanguageError(line);
}

}  // namespace

LocalizationSettings ReadLocalizationSettings(std::string_view text) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed) fail(std::string("not an XML record (") + parsed.description() + ")");
  const pugi::xml_node root = document.child("LocalizationSettings");
  if (!root) fail("the root element is not LocalizationSettings");

  LocalizationSettings settings;
  // Titles keep their order in the file, which matters because the first one is the default sheet.
  // Without a sheetTitles element the list stays empty.
  for (const pugi::xml_node title : root.child("sheetTitles").children("string")) {
    settings.sheetTitles.emplace_back(title.child_value());
  }
  if (const pugi::xml_node flag = root.child("useSystemLanguagePerDefault")) {
    const std::string value = flag.child_value();
    // The comparison is exact, so "True", "1" or an empty element is refused.
    if (value == "true") {
      settings.useSystemLanguagePerDefault = true;
    } else if (value == "false") {
      settings.useSystemLanguagePerDefault = false;
    } else {
      fail("useSystemLanguagePerDefault is \"" + value + "\", not true or false");
    }
  }
  // An element that is present but empty replaces "EN" with an empty code; the value is not
  // checked against the known codes here.
  if (const pugi::xml_node code = root.child("defaultLangCode"))
    settings.defaultLangCode = code.child_value();
  return settings;
}

}  // namespace data
