/*
 * Opens or closes one dialogue per call, with the caller's `open` reference as the only record of
 * which of the two is due.
 */
#include "menus/ExitDialogueToggle.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace menus {

void toggleExitDialogue(engine::Component& owner, const engine::ObjectRef& dialogue, engine::ObjectRef& open,
                        engine::Transform* under) {
  engine::Log::info("Escape Button Pressed");
  if (open) {
    // Closing by key does not run the dialogue's own button handlers, so the time scale is reset
    // here.
    owner.time().timeScale = 1.0f;
    owner.world().destroy(*open);
    open = nullptr;
    engine::Log::info("Destroy Exit Dialogue");
    return;
  }
  engine::Log::info("Instantiating Exit Dialogue");
  if (!dialogue) {
    engine::Log::error("The back key of \"{}\" has no exit dialogue to open", owner.object().name());
    return;
  }
  engine::Object* copy = owner.world().instantiate(*dialogue, under);
  if (!copy) return;
  // The template is kept hidden, so the copy is switched on explicitly.
  copy->setActive(true);
  open = copy;
}

}  // namespace menus
