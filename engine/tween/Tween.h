#pragma once
// A running tween: the definition it was started with and where it stands now. The Tweener
// owns these and moves them along; this file says how one of them changes its object.

#include <vector>

#include "engine/core/ColorTarget.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Component;
class Object;
class Random;

// One colour a colour tween changes, with its own start.
struct TweenColor {
  Ref<Component> owner;           // the component that is the target; empty for an access pair
  ColorTarget* target = nullptr;  // that component as a colour target, valid while owner lives
  Color from;
  Color to;
};

struct Tween {
  // Running state first: the step reads these for every tween of every frame.
  TweenId id;
  TweenKind kind = TweenKind::MoveTo;
  bool begun = false;
  bool forward = true;  // a ping-pong's way back runs its curve backwards
  bool stopped = false;
  float delayLeft = 0.0f;  // seconds
  float duration = 0.0f;   // seconds per way, fixed when the tween begins
  float elapsed = 0.0f;    // seconds into the current way
  ObjectRef object;        // the tween ends with this object

  // What was asked: the position, Euler angles (degrees) or scale to reach; the amount of a
  // shake or punch; for a value tween x = from and y = to.
  Vec3 goal{0.0f};
  Vec3 from{0.0f};
  Vec3 to{0.0f};
  Vec3 applied{0.0f};                         // offset a shake or punch scale has added so far
  Quat appliedRotation = identityRotation();  // turn a punch rotation has added so far

  TweenOptions options;
  Color goalColor;         // colour tweens that change all four channels
  bool alphaOnly = false;  // fade: only the alpha goes to goalColor.a
  ColorAccess access;      // colour tweens on a getter/setter pair instead of colour targets
  std::vector<TweenColor> colors;
};

// Takes the tween's start from its object; fixes the duration. False when there is nothing to
// change (a colour tween that found no colour target), with a warning logged.
bool beginTween(Tween& tween, Object& object);

// Shakes and punches add an offset on top of wherever everything else puts the object.
bool addsOffset(TweenKind kind);
// Takes the offset an adding tween put on its object off again (before a new frame's offsets).
void removeOffset(Tween& tween, Object& object);

// Puts the object where the tween is at `share` of its way (0 = start, 1 = goal) and returns
// the eased share (a value tween: its value), for the update call.
float applyTween(Tween& tween, Object& object, float share, Random& random);

}  // namespace engine
