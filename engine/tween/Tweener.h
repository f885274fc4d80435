#pragma once
// The tweening facility: moves, turns, scales, shakes, punches, colour fades and animated
// values that run over game time, with ease and loop types, delays and completion calls.
//
// The Tweener is one of the engine's systems; it steps every tween after the frame's updates,
// timers and waiting sequences, in scaled game time, so at time scale 0 every tween stands
// still. A tween pauses while its object is inactive and ends, silently, with its object.
// Components reach it as `engine().system<Tweener>()`:
//
//   if (auto* tw = engine().system<Tweener>())
//     tw->valueTo(object(), 0.0f, distance, {.duration = 1.0f, .ease = EaseType::EaseInOutCubic,
//                                            .onComplete = {.operation = "BestDistance"},
//                                            .onUpdateCallback = [this](float v) { show(v); }});
//
// Starting a tween inside another tween's call is fine: it joins from the next frame on.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ColorTarget.h"
#include "engine/core/Engine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenOptions.h"

namespace engine {

class Tweener final : public System {
 public:
  explicit Tweener(Engine& engine);

  // The engine's Tweener, added when it has none. Call while setting the engine up, never from
  // inside a frame (the engine's list of systems must not grow while it walks it).
  static Tweener& install(Engine& engine);

  // To a position (metres) or Euler angles (degrees, the short way round on each axis),
  // in the world or, with isLocal, in the parent's space; to a local scale.
  TweenId moveTo(Object& object, const Vec3& position, TweenOptions options = {});
  TweenId rotateTo(Object& object, const Vec3& eulerDegrees, TweenOptions options = {});
  TweenId scaleTo(Object& object, const Vec3& scale, TweenOptions options = {});

  // A random shake of up to `amount` metres per axis, dying away over the duration.
  TweenId shakePosition(Object& object, const Vec3& amount, TweenOptions options = {});
  // A jolt of `amountDegrees` about the object's own axes, or of `amount` on its local scale,
  // that swings back and settles where it started.
  TweenId punchRotation(Object& object, const Vec3& amountDegrees, TweenOptions options = {});
  TweenId punchScale(Object& object, const Vec3& amount, TweenOptions options = {});

  // A number from `from` to `to`, handed to options.onUpdateCallback (and sent as onUpdate's
  // argument) after every step. `owner` only ties the tween's life to an object.
  TweenId valueTo(Object& owner, float from, float to, TweenOptions options);

  // The colour, or only the alpha (0..1), of every colour target on the object (and on its
  // active descendants unless includeChildren is false), each from its own colour.
  TweenId colorTo(Object& object, const Color& color, TweenOptions options = {});
  TweenId fadeTo(Object& object, float alpha, TweenOptions options = {});
  // The same on a getter/setter pair; the tween ends with `owner`.
  TweenId colorTo(Object& owner, ColorAccess access, const Color& color, TweenOptions options = {});
  TweenId fadeTo(Object& owner, ColorAccess access, float alpha, TweenOptions options = {});

  // Stopping makes no completion call. A move, turn, scale or colour stays where it got to;
  // a shake or punch takes its offset off again.
  void stop(TweenId id);
  void stop(const Object& object);  // every tween of the object
  void stop(const Object& object, TweenKind kind);

  bool isRunning(TweenId id) const;  // waiting for its delay or under way
  bool isTweening(const Object& object) const;
  std::size_t count() const;  // tweens waiting or under way

  void tweenStep() override;
  void sceneUnloaded() override;

 private:
  TweenId start(Tween tween);
  // Refuses goals that are not numbers, reads unusable times as 0; logs either.
  bool acceptInput(Tween& tween, const Object& object) const;
  void halt(Tween& tween);
  void stepOne(Tween& tween, float dt);
  void replaceOthers(const Tween& tween, bool evenUnbegun);
  bool finishStep(Tween& tween, float value);  // false when a call took the object away
  static bool stillThere(Tween& tween);
  void completeWay(Tween& tween, Object& object);
  template <typename Self>
  static auto* findIn(Self& self, TweenId id);

  Engine& engine_;
  std::vector<Tween> tweens_;
  std::vector<Tween> joining_;  // started while stepping; they join after the step
  std::uint64_t nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace engine
