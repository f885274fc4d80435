#pragma once
// A call bound in scene data: "on click, call StartGame on the object menuController with 2".
// The call reaches every component of the target object that has the operation, as a message
// does; a missing target or operation is logged once per call, never a crash.

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

struct OperationBinding {
  ObjectRef target;
  std::string operation;
  Value argument;

  bool bound() const { return !operation.empty(); }
  // Calls the operation; false (with an error logged) when the target or operation is missing.
  bool invoke() const;
};

}  // namespace engine
