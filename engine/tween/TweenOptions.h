#pragma once
// What a tween is to do, apart from its running state: timing, ease, looping and the calls it
// makes. A plain value, written with designated initialisers where the tween is started:
//
//   tweener.moveTo(button, savedPosition,
//                  {.duration = 0.5f, .delay = 0.6f, .ease = EaseType::EaseInOutBounce,
//                   .isLocal = true, .onComplete = {.operation = "tweenComplete"}});
//
// The defaults are those the game's tweens assume when they name nothing: one second, no delay,
// "easeOutExpo", played once, in world space.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
  None,      // once, then the tween ends
  Loop,      // start again from the beginning, for ever
  PingPong,  // there and back again, for ever
};

// "none", "loop", "pingPong" (ignoring case) <-> LoopType; unknown names give nothing.
std::optional<LoopType> loopTypeFromName(std::string_view name);
std::string_view loopTypeName(LoopType type);

// An operation sent by name, as a message: every component of `target` that declares the
// operation gets the call; a target without it is silent. An empty operation sends nothing.
struct TweenMessage {
  std::string operation;
  ObjectRef target;  // not set: the tweened object itself; set but destroyed: nothing is sent
  Value argument;    // a value tween's update sends its current value instead
};

struct TweenOptions {
  float duration = 1.0f;  // seconds of game time for one way; ignored when speed > 0
  float speed = 0.0f;     // units per second (metres, degrees, scale or value units) of a move,
                          // turn, scale or value tween, giving the duration from the distance
                          // when it begins; 0 = use duration
  float delay = 0.0f;     // seconds of game time before the tween begins (once, not per loop)
  EaseType ease = EaseType::EaseOutExpo;  // shakes and punches keep their own shape
  LoopType loop = LoopType::None;
  bool isLocal = false;         // move, turn, shake: in the parent's space instead of the world's
  bool includeChildren = true;  // colour and fade: the colour targets of active descendants too

  TweenMessage onUpdate;    // after every step
  TweenMessage onComplete;  // at the end of the way (of every way, when looping)
  // Called after every step with the current value (value tweens) or the eased share (others).
  std::function<void(float)> onUpdateCallback;
  std::function<void()> onCompleteCallback;
};

// Names a tween once started. A default-made id names nothing (a tween that was refused).
struct TweenId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(const TweenId&, const TweenId&) = default;
};

// What a tween changes. A new move, turn, scale or colour replaces the one of the same kind
// running on the same object (at once, or when its delay is over): the newest wins. Shakes,
// punches and value tweens add up instead. Colours on getter/setter pairs never replace.
enum class TweenKind {
  MoveTo,
  RotateTo,
  ScaleTo,
  ShakePosition,
  PunchRotation,
  PunchScale,
  ValueTo,
  ColorTo
};

}  // namespace engine
