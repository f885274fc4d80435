/*
 * Converts language codes to their text names and back through one table indexed by the enum's
 * value.
 */
#include "data/LanguageCode.h"

namespace data {
namespace {

// The order must be that of LanguageCode, since a position here is cast straight to the enum: EN
// is 25 in both. A new code goes in at the same place in both lists, and kLanguageCodeCount grows
// with them.
constexpr std::array<std::string_view, kLanguageCodeCount> kNames = {
    "N",  "AA", "AB", "AF", "AM", "AR", "AS", "AY", "AZ", "BA", "BE", "BG", "BH", "BI", "BN", "BO",
    "BR", "CA", "CO", "CS", "CY", "DA", "DE", "DZ", "EL", "EN", "EO", "ES", "ET", "EU", "FA", "FI",
    "FJ", "FO", "FR", "FY", "GA", "GD", "GL", "GN", "GU", "HA", "HI", "HE", "HR", "HU", "HY", "IA",
    "ID", "IE", "IK", "IN", "IS", "IT", "IU", "IW", "JA", "JI", "JW", "KA", "KK", "KL", "KM", "KN",
    "KO", "KS", "KU", "KY", "LA", "LN", "LO", "LT", "LV", "MG", "MI", "MK", "ML", "MN", "MO", "MR",
    "MS", "MT", "MY", "NA", "NE", "NL", "NO", "OC", "OM", "OR", "PA", "PL", "PS", "PT", "QU", "RM",
    "RN", "RO", "RU", "RW", "SA", "SD", "SG", "SH", "SI", "SK", "SL", "SM", "SN", "SO", "SQ", "SR",
    "SS", "ST", "SU", "SV", "SW", "TA", "TE", "TG", "TH", "TI", "TK", "TL", "TN", "TO", "TR", "TS",
    "TT", "TW", "UG", "UK", "UR", "UZ", "VI", "VO", "WO", "XH", "YI", "YO", "ZA", "ZH", "ZU",
};

}  // namespace

// A value outside the table, negative ones included, gives "N".
std::string_view LanguageCodeName(LanguageCode code) {
  const auto index = static_cast<std::size_t>(code);
  return index < kNames.size() ? kNames[index] : std::string_view("N");
}

// The match is exact, so "en" and "" give nothing, while "N" gives the code N.
std::optional<LanguageCode> LanguageCodeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<LanguageCode>(i);
  }
  return std::nullopt;
}

}  // namespace data
