#pragma once
// Calls bound operations when the pointer presses and releases an interface element: the
// ride's throttle and brake buttons act while they are held.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/OperationBinding.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventTrigger : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  std::vector<OperationBinding> onPointerDownCalls;
  std::vector<OperationBinding> onPointerUpCalls;

  void onPointerDown(PointerEvent& event) override;
  void onPointerUp(PointerEvent& event) override;
};

}  // namespace engine
