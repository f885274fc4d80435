#pragma once
// The back key (Escape on a desktop) during the ride: the first press opens the exit dialogue,
// a copy of its template; the next closes it again and gives the ride its full speed back.

#include "engine/core/Component.h"

namespace ride {

class GamePlaySceneBackHandler : public engine::Component {
 public:
  engine::ObjectRef ExitDialogue;          // the dialogue's template
  engine::ObjectRef ExitDialogueInstance;  // the shown copy, or nothing

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<GamePlaySceneBackHandler>& r);
};

}  // namespace ride
