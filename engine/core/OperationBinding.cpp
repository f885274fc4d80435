/*
 * Delivers a bound call to each component of the target that has the operation, and reports
 * whether at least one accepted it.
 */
#include "engine/core/OperationBinding.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

bool OperationBinding::invoke() const {
  // An unbound binding fails silently; only a named operation logs errors.
  if (operation.empty()) return false;
  Object* o = target.get();
  if (!o) {
    Log::error("A binding to \"{}\" has no target object (it was removed or never set)", operation);
    return false;
  }
  bool found = false;
  const std::string name = o->name();
  const std::shared_ptr<Lifeline> life = o->lifeline();  // a handler may remove the object
  // The lifeline is checked before o is touched again.
  for (std::size_t i = 0; life->object && i < o->components().size(); ++i) {
    Component& c = *o->components()[i];
    if (c.isDestroyed()) continue;
    if (c.call(operation, argument)) found = true;
  }
  if (!found) Log::error("\"{}\" has no operation \"{}\" for a binding", name, operation);
  return found;
}

}  // namespace engine
