/*
 * Writes the cap on enabling, then disables itself so it can be enabled again.
 */
#include "tools/MaxFPS.h"

#include "engine/core/Engine.h"

namespace tools {

void MaxFPS::reflect(engine::Reflector<MaxFPS>& r) { r.field("maxFPS", &MaxFPS::maxFPS); }

void MaxFPS::onEnable() {
  engine().app().targetFrameRate = maxFPS;
  setEnabled(false);
}

}  // namespace tools
