/*
 * The non-template half of reflection: lookups by name in a TypeInfo, plus the naming, formatting
 * and logging helpers that the header's templates call.
 */
#include "engine/core/Reflection.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// Operations are searched in the order they were reflected, so with duplicate names the first
// wins; the pointer leads into the vector itself.
const OperationInfo* TypeInfo::findOperation(std::string_view opName) const {
  for (const OperationInfo& op : operations)
    if (op.name == opName) return &op;
  return nullptr;
}

const FieldInfo* TypeInfo::findField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

namespace detail {

std::string shortTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Strip namespaces but keep template arguments readable: "game::CoinMover" -> "CoinMover".
  const auto angle = name.find('<');
  // The search runs backwards from the first '<', so a '::' inside the arguments is not cut:
  // "a::Box<b::C>" gives "Box<b::C>".
  const auto cut = name.rfind("::", angle);
  if (cut != std::string::npos) name = name.substr(cut + 2);
  return name;
}

std::string objectNameOf(const std::shared_ptr<Lifeline>& life) {
  if (!life) return "None";
  if (life->component) return life->component->object().name() + " (" + life->component->type().name + ")";
  if (life->object) return life->object->name();
  // The lifeline is still there, but both its pointers are null.
  return "Missing";
}

std::string formatFloat(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

void logBadArgument(std::string_view type, std::string_view op) {
  Log::error("{}.{}: the argument has the wrong type; the call is ignored", type, op);
}

}  // namespace detail
}  // namespace engine
