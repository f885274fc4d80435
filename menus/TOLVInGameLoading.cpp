/*
 * Loads the checked target in start(), with no delay of its own.
 */
#include "menus/TOLVInGameLoading.h"

#include "engine/core/Engine.h"
#include "menus/TOLVApplication.h"

namespace menus {

void TOLVInGameLoading::start() { engine().scenes().load(TOLVApplication::storedTargetScene(engine())); }

}  // namespace menus
