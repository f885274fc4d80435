/*
 * Places the ride camera each frame from per-mode lists indexed by camIndex, which ChangeCamera
 * advances. While GamePlayController::isGameEnded is false the camera tracks the target's z; once
 * it is true, lateUpdate moves it by speed instead, until the delayed disableScript sets that
 * speed to zero.
 */
#include "ride/BIKECamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "ride/GamePlayController.h"
#include "ride/playerBIKEControl.h"

namespace ride {

void BIKECamera::reflect(engine::Reflector<BIKECamera>& r) {
  r.field("thisTransform", &BIKECamera::thisTransform)
      .field("justOnce", &BIKECamera::justOnce)
      .field("targetTrans", &BIKECamera::targetTrans)
      .field("OffectTypes", &BIKECamera::OffectTypes)
      .field("camRotations", &BIKECamera::camRotations)
      .field("offset", &BIKECamera::offset)
      .field("camIndex", &BIKECamera::camIndex)
      .field("isInnerCamera", &BIKECamera::isInnerCamera)
      .field("dashBoad", &BIKECamera::dashBoad)
      .field("gPLayController", &BIKECamera::gPLayController)
      .field("speed", &BIKECamera::speed)
      .operation("ChangeCamera", &BIKECamera::ChangeCamera)
      .operation("disableScript", &BIKECamera::disableScript);
}

void BIKECamera::start() {
  // Replaces any speed configured before the start.
  speed = 0.2f;
  Static = this;
  if (!thisTransform) thisTransform = object();
  engine::Log::info("i m hereeeeeeeeeeeeeeeee {}", object().name());
}

void BIKECamera::lateUpdate() {
  // With no modes or an index outside the list, the camera keeps its place and the glide does not
  // run either.
  if (OffectTypes.empty() || camIndex < 0 || camIndex >= static_cast<int>(OffectTypes.size())) return;
  offset = OffectTypes[static_cast<std::size_t>(camIndex)];
  // Checked apart from the offsets because the two lists may differ in length; a mode without a
  // rotation keeps the current one.
  if (camIndex < static_cast<int>(camRotations.size()))
    transform().setRotation(engine::quatFromEuler(camRotations[static_cast<std::size_t>(camIndex)]));
  if (!GamePlayController::isGameEnded) {
    if (targetTrans)
      transform().setPosition({offset.x, offset.y, targetTrans->transform().position().z + offset.z});
    return;
  }
  // Per frame, not per second: a short forward drift after the crash.
  transform().translate({0.0f, 0.0f, speed}, engine::Space::Self);
  // This branch runs on every frame after the end, so the flag keeps the stop from being scheduled
  // again each time.
  if (!justOnce) {
    justOnce = true;
    invoke("disableScript", 0.4f);
  }
}

void BIKECamera::ChangeCamera() {
  camIndex += 1;
  // Wraps to the first mode: with three modes the index runs 0, 1, 2, 0. An empty list also gives
  // 0.
  if (camIndex > static_cast<int>(OffectTypes.size()) - 1) camIndex = 0;
  GamePlayController* ride = gPLayController.get();
  if (ride && ride->BlackOut) ride->BlackOut->setActive(true);
  playerBIKEControl* bike = ride ? ride->playerBikeScript.get() : nullptr;
  // The bicycle's own view is taken to be its first child, so the order of its children matters.
  engine::Object* bikeView =
      bike ? (bike->transform().firstChild() ? &bike->transform().firstChild()->object() : nullptr) : nullptr;
  auto* ownCamera = object().getComponent<engine::Camera>();
  const bool inner = camIndex == 1;
  engine::Log::info(inner ? "Handle Cam" : "Outer Cam");
  if (bikeView) bikeView->setActive(inner);
  // Only the drawing component is switched; lateUpdate still needs to run for the modes to keep
  // their placement.
  if (ownCamera) ownCamera->setEnabled(!inner);
  isInnerCamera = inner;
  if (dashBoad) dashBoad->setActive(inner);
  if (bike && bike->MirrorCam) bike->MirrorCam->setActive(inner);
}

// The component stays enabled, and lateUpdate goes on translating by zero.
void BIKECamera::disableScript() { speed = 0.0f; }

}  // namespace ride
