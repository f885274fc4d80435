#pragma once
// The languages the game can name: "N" (no language) and two-letter codes. A code's name is its
// text form everywhere: in language file names, in the list of available languages and in the
// settings store.

#include <array>
#include <optional>
#include <string_view>

namespace data {

enum class LanguageCode {
  N = 0, AA, AB, AF, AM, AR, AS, AY, AZ, BA, BE, BG, BH, BI, BN, BO, BR, CA, CO, CS, CY, DA, DE, DZ,
  EL, EN, EO, ES, ET, EU, FA, FI, FJ, FO, FR, FY, GA, GD, GL, GN, GU, HA, HI, HE, HR, HU, HY, IA,
  ID, IE, IK, IN, IS, IT, IU, IW, JA, JI, JW, KA, KK, KL, KM, KN, KO, KS, KU, KY, LA, LN, LO, LT,
  LV, MG, MI, MK, ML, MN, MO, MR, MS, MT, MY, NA, NE, NL, NO, OC, OM, OR, PA, PL, PS, PT, QU, RM,
  RN, RO, RU, RW, SA, SD, SG, SH, SI, SK, SL, SM, SN, SO, SQ, SR, SS, ST, SU, SV, SW, TA, TE, TG,
  TH, TI, TK, TL, TN, TO, TR, TS, TT, TW, UG, UK, UR, UZ, VI, VO, WO, XH, YI, YO, ZA, ZH, ZU,
};

inline constexpr int kLanguageCodeCount = 143;

// "N", "AA", ... "ZU".
std::string_view LanguageCodeName(LanguageCode code);
// The code whose name is exactly name (upper case), or nothing.
std::optional<LanguageCode> LanguageCodeFromName(std::string_view name);

}  // namespace data
