/*
 * Converts between Key values and their written names through one table indexed by the enum value,
 * so both directions agree on the spelling.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Entries must stand in the order of the Key enum: Escape has value 43 and its name is kNames[43].
// Too few entries would still compile and leave empty names at the end.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kNames = {
    "Unknown",    "A",        "B",         "C",       "D",         "E",   "F",      "G",
    "H",          "I",        "J",         "K",       "L",         "M",   "N",      "O",
    "P",          "Q",        "R",         "S",       "T",         "U",   "V",      "W",
    "X",          "Y",        "Z",         "0",       "1",         "2",   "3",      "4",
    "5",          "6",        "7",         "8",       "9",         "Up",  "Down",   "Left",
    "Right",      "Space",    "Return",    "Escape",  "Backspace", "Tab", "Delete", "LeftShift",
    "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",  "F1",  "F2",     "F3",
    "F4",         "F5",       "F6",        "F7",      "F8",        "F9",  "F10",    "F11",
    "F12",        "/"};

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // tolower is undefined for most negative char values, hence the casts to unsigned char.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

std::string_view keyName(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < kNames.size() ? kNames[i] : "Unknown";
}

Key keyFromName(std::string_view name) {
  // Starts at 1 because index 0 is Unknown, which the final return gives anyway.
  for (std::size_t i = 1; i < kNames.size(); ++i)
    if (equalsIgnoreCase(kNames[i], name)) return static_cast<Key>(i);
  return Key::Unknown;
}

}  // namespace engine
