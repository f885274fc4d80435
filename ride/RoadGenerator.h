#pragma once
// One of two road blocks that leapfrog each other: when the bicycle enters this block, the
// other block is put ahead of it, so the road never ends. One move per half second at most.

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"

namespace ride {

class RoadGenerator : public engine::Component {
 public:
  static inline int roadBlockCount = 1;  // class-wide, names the moved blocks "road1", "road2", ...
  static inline const engine::ClassWideState classWide{
      "RoadGenerator", {engine::ClassWideState::field("roadBlockCount", roadBlockCount)}};

  engine::ObjectRef otherRoadBlock;
  float BlockDistance = 0.0f;  // metres along the other block's own z
  bool justOnce = false;

  void onTriggerEnter(engine::Collider& other) override;
  void SwitchRoadBlocks();
  void cancelDestroy();

  static void reflect(engine::Reflector<RoadGenerator>& r);
};

}  // namespace ride
