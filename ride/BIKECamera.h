#pragma once
// The ride's follow camera. Every frame, after all other updates, it takes the current mode's
// fixed offset and rotation and places itself there, following the bicycle only along the road.
// The camera-angle button cycles the modes; mode 1 is the handlebar view, in which this camera
// stops drawing and the bicycle's own view and the dashboard show. After a crash it glides
// forward for 0.4 s and stops.

#include <vector>

#include "engine/core/ClassWideState.h"
#include "engine/core/Component.h"

namespace ride {

class GamePlayController;

class BIKECamera : public engine::Component {
 public:
  static inline engine::Ref<BIKECamera> Static;
  static inline const engine::ClassWideState classWide{"BIKECamera",
                                                       {engine::ClassWideState::field("Static", Static)}};

  engine::ObjectRef targetTrans;           // the bicycle
  engine::ObjectRef thisTransform;         // the camera's own object
  std::vector<engine::Vec3> OffectTypes;   // per mode: x, y absolute, z behind/ahead of the bicycle
  std::vector<engine::Vec3> camRotations;  // per mode: Euler degrees, world
  engine::Vec3 offset{0.0f};
  int camIndex = 0;
  bool isInnerCamera = false;
  engine::ObjectRef dashBoad;
  engine::Ref<GamePlayController> gPLayController;
  float speed = 0.2f;  // metres per frame of the glide after the crash
  bool justOnce = false;

  void start() override;
  void lateUpdate() override;
  void ChangeCamera();
  void disableScript();

  static void reflect(engine::Reflector<BIKECamera>& r);
};

}  // namespace ride
