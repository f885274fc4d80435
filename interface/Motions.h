#pragma once
// Endless motions of interface and showroom objects: a steady turn (RotateLoop), a rocking to a
// rotation and back (RotationToandFro, on the tweening) and a scale pulse (ScaleUpDown).

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace interface {

class RotateLoop : public engine::Component {
 public:
  float Speed = 1.0f;    // degrees per second
  bool RotateX = false;  // about its own x axis
  bool RotateY = false;  // about the world's up axis
  bool RotateZ = false;  // about the world's forward axis

  void update() override;

  static void reflect(engine::Reflector<RotateLoop>& r);
};

class RotationToandFro : public engine::Component {
 public:
  engine::Vec3 Rotation{0.0f};  // local Euler angles to rock to, degrees
  float AnimationTime = 1.0f;   // seconds each way

  void start() override;

  static void reflect(engine::Reflector<RotationToandFro>& r);
};

class ScaleUpDown : public engine::Component {
 public:
  float scalingTime = 0.0f;   // the pulse's own time, scaled by scalingSpeed
  float length = 0.1f;        // how far the scale grows above targetScale
  float scalingSpeed = 0.1f;  // pulse time per second
  float targetScale = 1.0f;   // the scale at rest

  void start() override;
  void update() override;

  static void reflect(engine::Reflector<ScaleUpDown>& r);

 private:
  float startTime_ = 0.0f;
};

}  // namespace interface
