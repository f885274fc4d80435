/*
 * Translates loop types to and from their names in scene data through one table indexed by the
 * enum's value.
 */
#include "engine/tween/TweenOptions.h"

#include <array>

#include "engine/tween/NameMatch.h"

namespace engine {

namespace {

// Must keep the order of LoopType, as both functions cast between index and enum.
constexpr std::array<std::string_view, 3> kLoopNames = {"none", "loop", "pingPong"};

}  // namespace

std::optional<LoopType> loopTypeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kLoopNames.size(); ++i)
    if (detail::sameNameIgnoringCase(kLoopNames[i], name)) return static_cast<LoopType>(i);
  return std::nullopt;
}

std::string_view loopTypeName(LoopType type) {
  const auto i = static_cast<std::size_t>(type);
  return i < kLoopNames.size() ? kLoopNames[i] : std::string_view("none");
}

}  // namespace engine
