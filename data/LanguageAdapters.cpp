/*
 * Looks up language files, keeps the last language in the settings store and works out the
 * device's language. A file name is tried as given and then with ".xml" added, and existence
 * checks, paths and reads all keep to that order. The device's language comes from the platform as
 * an ISO name, which is matched against a fixed table to get its English name.
 */
#include "data/LanguageAdapters.h"

#include "core/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/platform/Locale.h"

#include <string>

namespace data {
namespace {

// iso must be lower case, because DeviceLanguageOfIso lowers its input before it compares. Both
// views point at string literals, so they stay valid for the whole run.
struct IsoName {
  std::string_view iso;
  std::string_view english;
};

// The device languages the service knows by English name, by their ISO 639-1 names.
constexpr IsoName kIsoNames[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},       {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},        {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"no", "Norwegian"},  {"nb", "Norwegian"},
    {"nn", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"es", "Spanish"},    {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

std::string withXml(std::string_view path) { return std::string(path) + ".xml"; }

}  // namespace

std::optional<std::filesystem::path> PackedLanguageResources::PathOf(std::string_view path) const {
  if (auto found = resources_.pathOf(path)) return found;
  return resources_.pathOf(withXml(path));
}

bool PackedLanguageResources::Exists(std::string_view path) const { return PathOf(path).has_value(); }

// Makes the same choice as PathOf, so a name that Exists accepts is read from the file PathOf
// gives. The two must change together.
std::optional<std::string> PackedLanguageResources::ReadText(std::string_view path) const {
  if (resources_.pathOf(path)) return resources_.readText(path);
  return resources_.readText(withXml(path));
}

std::string StoredLanguageMemory::LastLanguage() const {
  return store_.getString(core::StoreKeys::QRBLastLanguage);
}

void StoredLanguageMemory::SetLastLanguage(std::string_view codeName) {
  store_.setString(core::StoreKeys::QRBLastLanguage, codeName);
}

// Only ASCII letters are lowered, and the whole name must match a table entry: "DE" becomes "de"
// and gives "German" with culture "de", while "xx" gives "Unknown" with culture "xx". An empty
// name gives "Unknown" with culture "iv".
DeviceLanguage DeviceLanguageOfIso(std::string_view isoLanguage) {
  std::string lower(isoLanguage);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  DeviceLanguage device{.systemLanguage = "Unknown", .cultureIsoName = lower.empty() ? "iv" : lower};
  for (const IsoName& n : kIsoNames) {
    if (n.iso == lower) device.systemLanguage = n.english;
  }
  return device;
}

DeviceLanguage ReadDeviceLanguage() {
  const engine::PreferredLanguage preferred = engine::preferredLanguage();
  // A desktop with no language preference set is normal and says nothing; a failure says why.
  if (!preferred.reported && !preferred.problem.empty())
    engine::Log::info("The device's language could not be read ({}); the game's default language is used",
                      preferred.problem);
  return DeviceLanguageOfIso(preferred.language);
}

}  // namespace data
