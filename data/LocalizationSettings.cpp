/*
 * Turns a language name in any ASCII case into its code, falling back to EN with an error line for
 * unknown or empty names.
 */
#include "data/LocalizationSettings.h"

#include "engine/core/Log.h"

namespace data {

LanguageCode LocalizationSettings::GetLanguageEnum(std::string_view langCode) {
  std::string upper(langCode);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (const auto code = LanguageCodeFromName(upper)) return *code;
  engine::Log::error("ERORR: There is no language: [" + upper + "]");
  return LanguageCode::EN;
}

}  // namespace data
