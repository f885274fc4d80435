#pragma once
// Which language sheets exist and how the start language is chosen: a data resource packed
// with the game.

#include "data/LanguageCode.h"

#include <string>
#include <string_view>
#include <vector>

namespace data {

struct LocalizationSettings {
  // Names of the sheets; every language has one file per sheet. The first sheet is the default
  // sheet of lookups and decides which languages count as available.
  std::vector<std::string> sheetTitles;
  bool useSystemLanguagePerDefault = true;  // prefer the device language at start
  std::string defaultLangCode = "EN";       // used when the device language is not wanted or has no file

  // The code named by langCode in any case ("en" is EN). A name that is no code writes
  // "ERORR: There is no language: [XX]" and gives EN.
  static LanguageCode GetLanguageEnum(std::string_view langCode);
};

}  // namespace data
