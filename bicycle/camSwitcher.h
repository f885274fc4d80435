#pragma once
// The chase camera of the physics bicycle. Each frame, after every update, it follows the
// target from `dist` behind and `height` above, turning after it (yaw eased by 3 × dt, height by
// 2 × dt), rolls a tenth of the bicycle's lean, and widens its field of view with the pedal
// input (20° per second per unit of `Vertical`, kept in 50..85°, drifting back to 60°).
// Holding the right mouse button orbits it around the bicycle with the mouse instead.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace bicycle {

class controlHub;

class camSwitcher : public engine::Component {
 public:
  static constexpr float kMinFov = 50.0f, kMaxFov = 85.0f, kRestFov = 60.0f;

  engine::ObjectRef backCamera, aroundCamera, cameraTarget;
  engine::ObjectRef currentCamera;
  float dist = 3.0f;                // metres behind the target
  float height = 1.0f;              // metres above the target
  float currentTargetAngle = 0.0f;  // degrees of roll
  // Orbit while the right mouse button is held.
  float distance = 3.0f, xSpeed = 10.0f, ySpeed = 10.0f, yMinLimit = -90.0f, yMaxLimit = 90.0f;
  float distanceMin = 2.0f, distanceMax = 10.0f, smoothTime = 0.2f;
  float x = 0.0f, y = 0.0f, xSmooth = 0.0f, ySmooth = 0.0f, xVelocity = 0.0f, yVelocity = 0.0f;

  controlHub* ctrlHub() const { return outsideControls; }

  void awake() override;
  void lateUpdate() override;

  // One frame of the field of view for pedal input `vertical`.
  static float nextFieldOfView(float fov, float vertical, float dt);
  // The camera's roll for the target's world roll `z` (degrees, 0..360); `current` when level.
  static float rollFor(float z, float current);

  static void reflect(engine::Reflector<camSwitcher>& r);

 private:
  void orbit(engine::Transform& camera, const engine::Transform& target, float dt);
  controlHub* outsideControls = nullptr;
  float currentYaw_ = 0.0f, currentHeight_ = 0.0f;
  bool placed_ = false;
};

}  // namespace bicycle
