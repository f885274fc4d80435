#pragma once
// The ride tells things apart by substrings of tags and names ("Player", "coin", "trafficCar",
// "Magnet", "InstantNitrous"), as its scene data names them.

#include <string_view>

#include "engine/core/Object.h"

namespace ride {

inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}
inline bool tagContains(const engine::Object& o, std::string_view part) { return contains(o.tag(), part); }
inline bool nameContains(const engine::Object& o, std::string_view part) { return contains(o.name(), part); }

}  // namespace ride
