#pragma once
// The tilt tutorial over the first two rides. When it goes (after 3 s, or at once on later
// rides) it starts the ride's first traffic timer.

#include "engine/core/Component.h"

namespace ride {

class GamePlayController;

class TiltTuto : public engine::Component {
 public:
  static constexpr int kRidesShown = 2;

  engine::ObjectRef description;  // the tutorial text that grows in
  engine::Vec3 originalScale{1.0f};
  engine::Ref<GamePlayController> controller;

  void onEnable() override;
  void start() override;
  void onDisable() override;

  static void reflect(engine::Reflector<TiltTuto>& r);
};

}  // namespace ride
