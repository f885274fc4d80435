#pragma once
// The throttle and brake on a keyboard, beside the on-screen buttons: W or Up holds the
// throttle, S or Down the brake.

#include "engine/core/Component.h"

namespace ride {

class GamePlayController;

class DesktopRideKeys : public engine::Component {
 public:
  engine::Ref<GamePlayController> controller;
  void update() override;
};

}  // namespace ride
