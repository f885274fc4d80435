#pragma once
// The back key's exit dialogue, shared by the main menu and the ride: the first press opens a
// copy of the dialogue's template, the next closes it again and gives the scene its full speed
// back.

#include "engine/core/Component.h"

namespace menus {

// Call when the back key was pressed. `dialogue` is the hidden template, `open` the shown copy,
// `under` where the copy goes (nullptr: the scene's top level).
void toggleExitDialogue(engine::Component& owner, const engine::ObjectRef& dialogue, engine::ObjectRef& open,
                        engine::Transform* under);

}  // namespace menus
