#pragma once
// Keeps at most one heavy vehicle (truck, bus) on the road: a second one placed while the first
// is still there removes itself at once. The slot frees when the heavy vehicle falls behind the
// bicycle out of view, and whenever the vehicle holding it is removed in any other way.

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"

namespace ride {

class JustOneHeavyVechileOnScene : public engine::Component {
 public:
  static inline bool isHeavyVechileOnScene = false;  // class-wide, never reset by a new ride
  static inline const engine::ClassWideState classWide{
      "JustOneHeavyVechileOnScene",
      {engine::ClassWideState::field("isHeavyVechileOnScene", isHeavyVechileOnScene)}};

  void start() override;
  void onBecameInvisible() override;
  void onDestroy() override;

 private:
  bool holdsSlot_ = false;
};

}  // namespace ride
