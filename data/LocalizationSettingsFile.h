#pragma once
// The packed LocalizationSettings resource ("Languages/LocalizationSettings"), an XML record:
//
//   <LocalizationSettings>
//     <sheetTitles><string>Main</string></sheetTitles>
//     <useSystemLanguagePerDefault>true</useSystemLanguagePerDefault>
//     <defaultLangCode>EN</defaultLangCode>
//   </LocalizationSettings>
//
// A field left out keeps its default.

#include "data/LocalizationSettings.h"

#include <string_view>

namespace data {

// Throws LanguageError (after an error line) for a text that is no such record: not XML, another
// root, or a flag that is neither true nor false.
LocalizationSettings ReadLocalizationSettings(std::string_view text);

}  // namespace data
