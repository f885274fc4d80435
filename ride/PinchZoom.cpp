/*
 * Turns the change in distance between two touches since their last positions into a change of
 * field of view or orthographic size, held within limits.
 */
#include "ride/PinchZoom.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace ride {

void PinchZoom::reflect(engine::Reflector<PinchZoom>& r) {
  r.field("camera", &PinchZoom::camera)
      .field("perspectiveZoomSpeed", &PinchZoom::perspectiveZoomSpeed)
      .field("orthoZoomSpeed", &PinchZoom::orthoZoomSpeed);
}

void PinchZoom::update() {
  const engine::Input& in = input();
  if (in.touchCount() != 2 || !camera) return;
  const engine::Touch& a = in.touch(0);
  const engine::Touch& b = in.touch(1);
  // Taking off each touch's movement gives back where the fingers were before.
  const float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  const float now = glm::distance(a.position, b.position);
  const float pinch = before - now;  // negative while the fingers move apart
  if (camera->orthographic) {
    camera->orthographicSize =
        std::max(camera->orthographicSize + pinch * orthoZoomSpeed, kMinOrthographicSize);
  } else {
    // Fingers going from 200 to 250 pixels apart give a pinch of -50, which at 0.2 narrows a 60
    // degree view to 50.
    camera->fieldOfView =
        std::clamp(camera->fieldOfView + pinch * perspectiveZoomSpeed, kMinFieldOfView, kMaxFieldOfView);
  }
}

}  // namespace ride
