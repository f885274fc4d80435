#pragma once
// Calls bound operations when the pointer presses and releases an interface element: the
// ride's throttle and brake buttons act while they are held. The calls are remapped when a
// template is copied, like a button's.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiAction.h"

namespace engine {

class EventTrigger : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  UiAction<> onPointerDownCalls;
  UiAction<> onPointerUpCalls;

  void onPointerDown(PointerEvent& event) override;
  void onPointerUp(PointerEvent& event) override;

  static void reflect(Reflector<EventTrigger>& r);
};

}  // namespace engine
