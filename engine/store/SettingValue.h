#pragma once
// One stored setting: a 32-bit integer, a 32-bit float or a string, as the game writes them.

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using SettingValue = std::variant<std::int32_t, float, std::string>;

// How a value is converted when a key is read with the other number type than it was written
// with (the best distance is written as an integer by one screen and as a float by another).
// Floats become integers by truncation towards zero, clamped to the integer range; NaN reads 0.
std::int32_t settingAsInt(const SettingValue& value);
float settingAsFloat(const SettingValue& value);

}  // namespace engine
