#pragma once
// Two-finger zoom for a camera: fingers moving apart zoom in (narrower field of view, or a
// smaller orthographic size), fingers moving together zoom out.

#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace ride {

class PinchZoom : public engine::Component {
 public:
  static constexpr float kMinFieldOfView = 15.0f;  // degrees
  static constexpr float kMaxFieldOfView = 79.9f;  // degrees
  static constexpr float kMinOrthographicSize = 0.1f;

  engine::Ref<engine::Camera> camera;
  float perspectiveZoomSpeed = 0.2f;  // degrees per pixel of pinch
  float orthoZoomSpeed = 0.2f;        // size units per pixel of pinch

  void update() override;

  static void reflect(engine::Reflector<PinchZoom>& r);
};

}  // namespace ride
