#pragma once
// The one argument a named operation may take: nothing, a number, a flag or a text.
// Interface bindings and messages carry it.

#include <string>
#include <variant>

namespace engine {

using Value = std::variant<std::monostate, int, float, bool, std::string>;

}  // namespace engine
