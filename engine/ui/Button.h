#pragma once
// A push button: a press and a release over it, while it is interactable, fire `onClick` once
// (its bound operations, then its listeners).

#include "engine/ui/Selectable.h"
#include "engine/ui/UiAction.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiAction<> onClick;

  void onPointerClick(PointerEvent& event) override;
  // A click from code (keyboard, tests): fires when interactable.
  void press();

  static void reflect(Reflector<Button>& r) {
    r.base<Selectable>();
    r.field("onClick", &Button::onClick);
  }
};

}  // namespace engine
