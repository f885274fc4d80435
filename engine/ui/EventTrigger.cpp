/*
 * Passes a pointer press and release on to two separate sets of bound calls, without looking at
 * the event itself.
 */
#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::reflect(Reflector<EventTrigger>& r) {
  r.field("onPointerDownCalls", &EventTrigger::onPointerDownCalls)
      .field("onPointerUpCalls", &EventTrigger::onPointerUpCalls);
}

void EventTrigger::onPointerDown(PointerEvent&) { onPointerDownCalls.invoke(); }

void EventTrigger::onPointerUp(PointerEvent&) { onPointerUpCalls.invoke(); }

}  // namespace engine
