#pragma once
// The ride's buttons on a keyboard, beside the on-screen ones: W or Up holds the throttle, S or
// Down the brake, C turns the camera angle, P pauses and resumes.

#include "engine/core/Component.h"

namespace ride {

class GamePlayController;

class DesktopRideKeys : public engine::Component {
 public:
  engine::Ref<GamePlayController> controller;
  void update() override;

  static void reflect(engine::Reflector<DesktopRideKeys>& r);
};

}  // namespace ride
