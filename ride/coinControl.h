#pragma once
// A coin. While a magnet runs its catch box grows to 9 × 9 × 9 metres, so the bicycle collects
// it from farther away. Once touched it flies to the bicycle, 2 metres a frame (3.6 under
// nitrous); on arrival it adds a little nitrous, plays the coin sound and goes. Every coin goes
// when the ride ends.

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"

namespace ride {

class coinControl : public engine::Component {
 public:
  static inline bool isONMagetPower = false;  // a magnet is running; reset at ride start
  static inline const engine::ClassWideState classWide{
      "coinControl", {engine::ClassWideState::field("isONMagetPower", isONMagetPower)}};

  static constexpr float kMagnetBox = 9.0f;   // metres, each side of the catch box
  static constexpr float kFlightStep = 2.0f;  // metres per frame at normal speed
  static constexpr float kNitrousOnArrival = 0.3f;

  engine::Ref<engine::BoxCollider> box;
  engine::Vec3 originalScale{1.0f};  // the box's configured size, metres
  bool moveToPlayer = false;         // set by the bicycle when it touches the coin
  engine::ObjectRef thisTrans;

  void onEnable() override;
  void onDisable() override;
  void update() override;

  void onMagenetPower();
  void offMagenetPower();
  void onGameEnd();
  void resetSize();

  static void reflect(engine::Reflector<coinControl>& r);

 private:
  engine::Subscription<> onMagnet_, offMagnet_, onEnd_;
};

}  // namespace ride
