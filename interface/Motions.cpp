/*
 * Keeps transforms moving in three ways. RotateLoop adds a small turn each frame, RotationToandFro
 * hands its whole motion to the tweener once at start, and ScaleUpDown works out the scale from
 * the time elapsed, so it gathers no error from frame to frame.
 */
#include "interface/Motions.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweener.h"

namespace interface {

void RotateLoop::reflect(engine::Reflector<RotateLoop>& r) {
  r.field("Speed", &RotateLoop::Speed)
      .field("RotateX", &RotateLoop::RotateX)
      .field("RotateY", &RotateLoop::RotateY)
      .field("RotateZ", &RotateLoop::RotateZ);
}

void RotateLoop::update() {
  const float degrees = Speed * time().deltaTime;
  engine::Transform& t = transform();
  // The turns are applied one after another, x about the object's own axis and then y and z about
  // the world's, so with several flags set their order shapes the result.
  if (RotateX) t.rotate(engine::Vec3(1, 0, 0), degrees, engine::Space::Self);
  if (RotateY) t.rotate(engine::Vec3(0, 1, 0), degrees, engine::Space::World);
  if (RotateZ) t.rotate(engine::Vec3(0, 0, 1), degrees, engine::Space::World);
}

void RotationToandFro::reflect(engine::Reflector<RotationToandFro>& r) {
  r.field("Rotation", &RotationToandFro::Rotation).field("AnimationTime", &RotationToandFro::AnimationTime);
}

// Without a tweener system the object simply stays still.
void RotationToandFro::start() {
  if (auto* tweener = engine().system<engine::Tweener>())
    tweener->rotateTo(object(), Rotation,
                      {.duration = AnimationTime,
                       .ease = engine::EaseType::EaseInOutCubic,
                       .loop = engine::LoopType::PingPong,
                       .isLocal = true});
}

void ScaleUpDown::reflect(engine::Reflector<ScaleUpDown>& r) {
  r.field("scalingTime", &ScaleUpDown::scalingTime)
      .field("length", &ScaleUpDown::length)
      .field("scalingSpeed", &ScaleUpDown::scalingSpeed)
      .field("targetScale", &ScaleUpDown::targetScale);
}

// Measured from here, the pulse starts at targetScale however long the game has been running.
void ScaleUpDown::start() { startTime_ = time().time; }

void ScaleUpDown::update() {
  scalingTime = (time().time - startTime_) * scalingSpeed;
  // pingPong climbs from 0 to length and falls back, so the scale stays between targetScale and
  // targetScale + length on all axes. The defaults take 1 s from 1.0 to 1.1 and 1 s back.
  transform().setLocalScale(engine::Vec3(engine::mathf::pingPong(scalingTime, length) + targetScale));
}

}  // namespace interface
