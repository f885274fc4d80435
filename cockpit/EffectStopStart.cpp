/*
 * Passes a bicycle's entry into the trigger on to the weather controller, with one flag choosing
 * between hiding and restoring the effects.
 */
#include "cockpit/EffectStopStart.h"

#include "cockpit/EffectController.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "ride/TagTests.h"

namespace cockpit {

void EffectStopStart::reflect(engine::Reflector<EffectStopStart>& r) {
  r.field("effectControll", &EffectStopStart::effectControll)
      .field("isEffectStop", &EffectStopStart::isEffectStop);
}

void EffectStopStart::onTriggerEnter(engine::Collider& other) {
  engine::Log::info("tag {}", other.object().tag());
  // The test is made on the object that entered, so scenery and traffic without the tag get no
  // further than the log.
  if (!ride::tagContains(other.object(), "Player")) return;
  if (isEffectStop) {
    if (effectControll) effectControll->TunnelEffectStart();
  } else {
    engine::Log::info("stop....... ");
    if (effectControll) effectControll->TunnelEffectStop();
  }
}

}  // namespace cockpit
