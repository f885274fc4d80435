#pragma once
// The one argument a named operation may take: nothing, a number, a flag, a text or a scene
// object (a toggle's object handed to the operation it is bound to). Bindings and messages
// carry it.

#include <string>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

using Value = std::variant<std::monostate, int, float, bool, std::string, ObjectRef>;

}  // namespace engine
