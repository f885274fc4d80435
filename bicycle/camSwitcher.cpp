/*
 * Places the chase camera after the frame's updates, so it works from the target's latest pose.
 * `lateUpdate` keeps the eased yaw and height current in both modes, then either sets the chase
 * view or hands over to `orbit`. The chase branch keeps the orbit angles equal to its own, so the
 * two modes share a starting point.
 */
#include "bicycle/camSwitcher.h"

#include <algorithm>

#include "bicycle/controlHub.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

namespace bicycle {

namespace mathf = engine::mathf;

void camSwitcher::reflect(engine::Reflector<camSwitcher>& r) {
  r.field("backCamera", &camSwitcher::backCamera)
      .field("aroundCamera", &camSwitcher::aroundCamera)
      .field("cameraTarget", &camSwitcher::cameraTarget)
      .field("dist", &camSwitcher::dist)
      .field("height", &camSwitcher::height)
      .field("currentTargetAngle", &camSwitcher::currentTargetAngle)
      .field("distance", &camSwitcher::distance);
}

float camSwitcher::nextFieldOfView(float fov, float vertical, float dt) {
  // The drift below works against the input: at 60 with `vertical` 1 and dt 0.02, the angle rises
  // to 60.4 and falls to 60.2, a net 10 degrees per second. Held at the limit, it settles at 84.8
  // rather than 85.
  fov = std::clamp(fov + vertical * 20.0f * dt, kMinFov, kMaxFov);
  if (fov < kRestFov) fov += 10.0f * dt;
  if (fov > kRestFov) fov -= 10.0f * dt;
  return fov;
}

float camSwitcher::rollFor(float z, float current) {
  // A roll of 20 gives 2, and 340, which is 20 the other way, gives -2. Exactly 0 or 180 matches
  // neither test and returns `current`.
  if (z > 0.0f && z < 180.0f) return z / 10.0f;
  if (z > 180.0f) return (360.0f - z) / -10.0f;
  return current;
}

void camSwitcher::awake() {
  outsideControls = controlHub::find(world(), "camSwitcher");
  if (auto* body = object().getComponent<engine::RigidBody>()) body->setFreezeRotation(true);
  if (cameraTarget) currentTargetAngle = rollFor(cameraTarget->transform().eulerAngles().z, 0.0f);
}

void camSwitcher::lateUpdate() {
  if (aroundCamera) {
    if (auto* c = aroundCamera->getComponent<engine::Camera>()) c->setEnabled(false);
    aroundCamera->setActive(false);
  }
  if (!backCamera) return;
  backCamera->setActive(true);
  auto* camera = backCamera->getComponent<engine::Camera>();
  if (camera) camera->setEnabled(true);
  currentCamera = backCamera;
  const float dt = time().deltaTime;
  if (camera && outsideControls)
    camera->fieldOfView = nextFieldOfView(camera->fieldOfView, outsideControls->Vertical, dt);
  if (!cameraTarget) return;

  const engine::Transform& target = cameraTarget->transform();
  engine::Transform& cam = backCamera->transform();
  const engine::Vec3 angles = target.eulerAngles();
  // The first frame takes the target's yaw and height directly; otherwise the camera would ease in
  // from 0.
  if (!placed_) {
    currentYaw_ = angles.y;
    currentHeight_ = target.position().y + height;
    placed_ = true;
  }
  // At dt 0.02 this closes 6% of the gap. `lerpAngle` goes the short way round, so 350 towards 10
  // gives 351.2.
  currentYaw_ = mathf::lerpAngle(currentYaw_, angles.y, 3.0f * dt);
  currentHeight_ = mathf::lerp(currentHeight_, target.position().y + height, 2.0f * dt);
  if (input().getMouseButton(1)) {
    orbit(cam, target, dt);
    return;
  }
  // Preloads the orbit angles, so pressing the button starts from the chase view's yaw and pitch;
  // a `height` of 1 means 10 degrees of pitch.
  x = xSmooth = currentYaw_;
  y = ySmooth = height * 10.0f;
  engine::Vec3 at =
      target.position() - engine::quatFromEuler(0.0f, currentYaw_, 0.0f) * engine::Vec3(0, 0, 1) * dist;
  // The offset behind the target uses yaw alone; its height is replaced by the eased one.
  at.y = currentHeight_;
  cam.setPosition(at);
  currentTargetAngle = rollFor(angles.z, currentTargetAngle);
  cam.setRotation(engine::quatFromEuler(height * 10.0f, currentYaw_, currentTargetAngle));
}

void camSwitcher::orbit(engine::Transform& cam, const engine::Transform& target, float dt) {
  x += input().getAxis("Mouse X") * xSpeed;
  y = std::clamp(y - input().getAxis("Mouse Y") * ySpeed, yMinLimit, yMaxLimit);
  distance = std::clamp(distance - input().getAxis("Mouse ScrollWheel") * 5.0f, distanceMin, distanceMax);
  // Critically damped easing towards the mouse's angles, over about `smoothTime`.
  const float k = smoothTime > 0.0f ? std::min(1.0f, dt / smoothTime) : 1.0f;
  // With dt 0.02 and `smoothTime` 0.2, `k` is 0.1, a tenth of the remaining gap; its cap of 1
  // prevents overshoot on long frames. Yaw needs `deltaAngle` because `x` is not limited, while
  // pitch is clamped and can use a plain difference.
  xSmooth += mathf::deltaAngle(xSmooth, x) * k;
  ySmooth += (y - ySmooth) * k;
  const engine::Quat turn = engine::quatFromEuler(ySmooth, xSmooth, 0.0f);
  cam.setPosition(target.position() + turn * engine::Vec3(0, 0, -distance));
  cam.setRotation(turn);
}

}  // namespace bicycle
