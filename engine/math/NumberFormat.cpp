/*
 * Turns numbers into decimal text by rounding to a scaled integer first, then placing zeros, point
 * and sign as characters. fixed and minDigits share scaledRound, and minDigits leaves its leading
 * zeros to padded.
 */
#include "engine/math/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::format {
namespace {

// Rounds value * 10^decimals half away from zero. The product is first taken to 15 significant
// digits so that 12.345 (really 12.3449999...) rounds as the player reads it: to 12.35.
long long scaledRound(double value, int decimals) {
  const double scaled = value * std::pow(10.0, decimals);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", scaled);
  return std::llround(std::strtod(buffer, nullptr));
}

}  // namespace

std::string fixed(double value, int decimals) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  if (decimals < 0) decimals = 0;
  const long long r = scaledRound(value, decimals);
  // The sign is read after rounding, so fixed(-0.001, 2) gives "0.00" without a minus.
  const bool negative = r < 0;
  std::string digits = std::to_string(negative ? -r : r);
  if (decimals > 0) {
    // Leaves a digit before the point: fixed(0.05, 2) has "5", padded to "005" and then split into
    // "0.05".
    if (static_cast<int>(digits.size()) <= decimals)
      digits.insert(0, static_cast<std::size_t>(decimals + 1) - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
  }
  return negative ? "-" + digits : digits;
}

std::string minDigits(double value, int minDigitCount) {
  // NaN and infinities have no integer to round to, so fixed spells them out.
  if (!std::isfinite(value)) return fixed(value, 0);
  return padded(scaledRound(value, 0), minDigitCount);
}

std::string padded(long long value, int width) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? -value : value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

}  // namespace engine::format
