#pragma once
// A rider who switches to another window, minimises the game or presses a phone's home button
// finds the ride paused when they come back, as if they had pressed the pause button: the
// pause panel shows and nothing rode on without them. Sound is muted meanwhile by the engine.
//
// Only a ride in progress at full speed pauses: an ended ride, a paused one and the exit
// dialogue's slowed time are left as they are.

#include "engine/core/Component.h"

namespace ride {

class PauseWhenAway : public engine::Component {
 public:
  void update() override;

  static void reflect(engine::Reflector<PauseWhenAway>& r);
};

}  // namespace ride
