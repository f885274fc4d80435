#pragma once
// The physics bicycle's skid sound: one source on the bicycle that starts when the rear wheel
// starts sliding or the front wheel locks (see SkidRules.h), and stops when that wheel grips
// again or the bicycle slows to 1 km/h. Rear and front share the source: starting one restarts
// the clip, stopping one silences both. It plays through the mixer's "Effects" group, so the
// game's sound switch governs it.
//
// Reads the `bicycle_code` on its own object (its wheel colliders and `frontBrakePower`) and
// the class-wide `bikeSpeed`, once per frame.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace bicycle {

class bicycle_code;
class controlHub;

class bike_sound : public engine::Component {
 public:
  engine::ClipHandle skid;  // the skid clip (scene data)

  engine::Ref<bicycle_code> linkToBike;        // the simulation on the same object
  engine::Ref<engine::AudioSource> skidSound;  // made at creation
  bool isSkidingRear = false, isSkidingFront = false;
  int lastGear = 0;           // kept from the bicycle's first design; nothing reads it
  engine::ObjectRef ctrlHub;  // "gameScenario"; looked up, not read
  engine::Ref<controlHub> outsideControls;

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<bike_sound>& r);
};

}  // namespace bicycle
