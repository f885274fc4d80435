#pragma once
// An animation clip: named curves that move, turn and scale an object or its child bones, and
// fade or tint whatever has a colour on them, over the clip's length. Clips are scene data,
// built in content/ and shared by every object that plays them.
//
//   AnimationClip wipe{.name = "WiperAnimation", .wrapMode = WrapMode::Loop};
//   wipe.add("blade", AnimatedChannel::RotationZ, AnimationCurve::smooth({{0, 0}, {0.5f, 80}, {1, 0}}));

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

enum class WrapMode {
  Default,       // a playing state uses its clip's mode
  Once,          // plays to the end and stops, leaving the last pose
  Loop,          // starts over at the end
  PingPong,      // runs to the end and back, for ever
  ClampForever,  // holds the last pose and keeps playing
};

enum class AnimatedChannel {
  PositionX,
  PositionY,
  PositionZ,  // local position, metres
  RotationX,
  RotationY,
  RotationZ,  // local Euler angles, degrees
  ScaleX,
  ScaleY,
  ScaleZ,  // local scale
  ColorR,
  ColorG,
  ColorB,
  ColorA,  // every colour target on the object (images, texts, 3D texts), 0..1
  Float,   // a named value a component bound on the animation (fog alpha, a needle)
};

struct AnimationTrack {
  std::string path;  // child path below the animated object ("root/Hips"); "" the object itself
  AnimatedChannel channel = AnimatedChannel::PositionX;
  std::string property;  // the bound value's name, for AnimatedChannel::Float
  AnimationCurve curve;
};

struct AnimationClip {
  std::string name;
  WrapMode wrapMode = WrapMode::Once;  // Default reads as Once
  float length = 0.0f;                 // seconds; 0 = up to the last key of any curve
  std::vector<AnimationTrack> tracks;

  AnimationClip& add(std::string path, AnimatedChannel channel, AnimationCurve curve);
  AnimationClip& addFloat(std::string path, std::string property, AnimationCurve curve);
  float duration() const;
};

using AnimationClipHandle = std::shared_ptr<const AnimationClip>;

// Where in the clip a playing time falls, for a clip of `length` seconds under `mode`.
float wrapTime(float time, float length, WrapMode mode);

}  // namespace engine
