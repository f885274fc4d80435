#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::onPointerDown(PointerEvent&) {
  for (const OperationBinding& call : onPointerDownCalls) call.invoke();
}

void EventTrigger::onPointerUp(PointerEvent&) {
  for (const OperationBinding& call : onPointerUpCalls) call.invoke();
}

}  // namespace engine
