/*
 * Copies both settings into the app at start; later changes to the fields are not passed on.
 */
#include "tools/FrameRate.h"

#include "engine/core/Engine.h"

namespace tools {

void FrameRate::reflect(engine::Reflector<FrameRate>& r) {
  r.field("vSync", &FrameRate::vSync).field("TargetFrameRate", &FrameRate::TargetFrameRate);
}

void FrameRate::start() {
  engine().app().vSyncCount = vSync;
  engine().app().targetFrameRate = TargetFrameRate;
}

}  // namespace tools
