/*
 * Switches its object off on HideBO, so showing it again can start a new fade.
 */
#include "cockpit/BlackOutHandler.h"

#include "engine/core/Object.h"

namespace cockpit {

void BlackOutHandler::reflect(engine::Reflector<BlackOutHandler>& r) {
  r.operation("HideBO", &BlackOutHandler::HideBO);
}

void BlackOutHandler::HideBO() { object().setActive(false); }

}  // namespace cockpit
