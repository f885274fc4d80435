/*
 * Registers the scene name and the opening operation by name, and hands that name to the
 * application's level loader when the operation is invoked.
 */
#include "bicycle/StuntParkEntrance.h"

#include "engine/core/Engine.h"
#include "menus/TOLVApplication.h"

namespace bicycle {

void StuntParkEntrance::reflect(engine::Reflector<StuntParkEntrance>& r) {
  r.field("SceneName", &StuntParkEntrance::SceneName)
      .operation("OpenStuntPark", &StuntParkEntrance::OpenStuntPark);
}

void StuntParkEntrance::OpenStuntPark() { menus::TOLVApplication::LoadLevel(engine(), SceneName); }

}  // namespace bicycle
