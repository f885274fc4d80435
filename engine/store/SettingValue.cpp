#include "engine/store/SettingValue.h"

#include <cmath>
#include <limits>

namespace engine {

std::int32_t settingAsInt(const SettingValue& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  if (const auto* f = std::get_if<float>(&value)) {
    if (std::isnan(*f)) return 0;
    // Compare in double: the float nearest to INT32_MAX is above it.
    const double d = std::trunc(static_cast<double>(*f));
    if (d <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
      return std::numeric_limits<std::int32_t>::min();
    }
    if (d >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
      return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(d);
  }
  return 0;  // a string is not a number
}

float settingAsFloat(const SettingValue& value) {
  if (const auto* f = std::get_if<float>(&value)) return *f;
  if (const auto* i = std::get_if<std::int32_t>(&value)) return static_cast<float>(*i);
  return 0.0f;
}

}  // namespace engine
