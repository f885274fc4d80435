#pragma once
// The number formats the game's read-outs use, written once.

#include <string>

namespace engine::format {

// Fixed decimals, halves away from zero: fixed(12.345, 2) == "12.35" (the "0.00" format).
std::string fixed(double value, int decimals);
// Rounded to an integer (halves away from zero), at least minDigits digits with leading zeros:
// minDigits(7, 2) == "07" (the "00" format). The minus sign does not count as a digit.
std::string minDigits(double value, int minDigits);
// An integer left-padded with '0' to at least `width` characters: padded(42, 3) == "042".
std::string padded(long long value, int width);
// The two-digit countdown field: twoDigits(5) == "05", twoDigits(123) == "123".
inline std::string twoDigits(long long value) { return padded(value, 2); }

}  // namespace engine::format
