#include "engine/tween/Tweener.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// Float steps of a headless frame add up to a hair under the duration; that counts as there.
constexpr float kTimeEpsilon = 1e-5f;

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// A time or speed from scene data that is negative or not a number reads as 0.
void sanitiseSeconds(float& v, const char* what, const Object& object) {
  if (std::isfinite(v) && v >= 0.0f) return;
  Log::warning("Tween on \"{}\": {} {} is not usable, using 0", object.name(), what, v);
  v = 0.0f;
}

// Shakes, punches and value tweens add up; moves, turns, scales and colours replace each other.
bool replaces(TweenKind kind) {
  return kind == TweenKind::MoveTo || kind == TweenKind::RotateTo || kind == TweenKind::ScaleTo ||
         kind == TweenKind::ColorTo;
}

void send(const TweenMessage& message, Object& tweened, const Value& argument) {
  if (message.operation.empty()) return;
  Object* target = message.target.lifeline() ? message.target.get() : &tweened;
  if (target) target->sendMessage(message.operation, argument);
}

}  // namespace

Tweener::Tweener(Engine& engine) : engine_(engine) {}

Tweener& Tweener::install(Engine& engine) {
  if (Tweener* existing = engine.system<Tweener>()) return *existing;
  return engine.addSystem(std::make_unique<Tweener>(engine));
}

TweenId Tweener::moveTo(Object& object, const Vec3& position, TweenOptions options) {
  return start(
      {.kind = TweenKind::MoveTo, .object = object, .goal = position, .options = std::move(options)});
}

TweenId Tweener::rotateTo(Object& object, const Vec3& eulerDegrees, TweenOptions options) {
  return start(
      {.kind = TweenKind::RotateTo, .object = object, .goal = eulerDegrees, .options = std::move(options)});
}

TweenId Tweener::scaleTo(Object& object, const Vec3& scale, TweenOptions options) {
  return start({.kind = TweenKind::ScaleTo, .object = object, .goal = scale, .options = std::move(options)});
}

TweenId Tweener::shakePosition(Object& object, const Vec3& amount, TweenOptions options) {
  return start({.kind = TweenKind::ShakePosition,
                .object = object,
                .goal = glm::abs(amount),
                .options = std::move(options)});
}

TweenId Tweener::punchRotation(Object& object, const Vec3& amountDegrees, TweenOptions options) {
  return start({.kind = TweenKind::PunchRotation,
                .object = object,
                .goal = amountDegrees,
                .options = std::move(options)});
}

TweenId Tweener::punchScale(Object& object, const Vec3& amount, TweenOptions options) {
  return start(
      {.kind = TweenKind::PunchScale, .object = object, .goal = amount, .options = std::move(options)});
}

TweenId Tweener::valueTo(Object& owner, float from, float to, TweenOptions options) {
  return start({.kind = TweenKind::ValueTo,
                .object = owner,
                .goal = Vec3(from, to, 0.0f),
                .options = std::move(options)});
}

TweenId Tweener::colorTo(Object& object, const Color& color, TweenOptions options) {
  return start(
      {.kind = TweenKind::ColorTo, .object = object, .options = std::move(options), .goalColor = color});
}

TweenId Tweener::fadeTo(Object& object, float alpha, TweenOptions options) {
  return start({.kind = TweenKind::ColorTo,
                .object = object,
                .options = std::move(options),
                .goalColor = Color::white().withAlpha(alpha),
                .alphaOnly = true});
}

TweenId Tweener::colorTo(Object& owner, ColorAccess access, const Color& color, TweenOptions options) {
  return start({.kind = TweenKind::ColorTo,
                .object = owner,
                .options = std::move(options),
                .goalColor = color,
                .access = std::move(access)});
}

TweenId Tweener::fadeTo(Object& owner, ColorAccess access, float alpha, TweenOptions options) {
  return start({.kind = TweenKind::ColorTo,
                .object = owner,
                .options = std::move(options),
                .goalColor = Color::white().withAlpha(alpha),
                .alphaOnly = true,
                .access = std::move(access)});
}

bool Tweener::acceptInput(Tween& tween, const Object& object) const {
  if (!finite(tween.goal) || !finite(tween.goalColor)) {
    Log::error("Tween on \"{}\" not started: its goal is not a finite number", object.name());
    return false;
  }
  if (tween.kind == TweenKind::ColorTo &&
      (static_cast<bool>(tween.access.get) != static_cast<bool>(tween.access.set))) {
    Log::error("Tween on \"{}\" not started: its colour needs both a getter and a setter", object.name());
    return false;
  }
  sanitiseSeconds(tween.options.duration, "duration", object);
  sanitiseSeconds(tween.options.delay, "delay", object);
  sanitiseSeconds(tween.options.speed, "speed", object);
  return true;
}

TweenId Tweener::start(Tween tween) {
  Object* object = tween.object.get();
  if (!object || !acceptInput(tween, *object)) return {};
  tween.id = TweenId{nextId_++};
  tween.delayLeft = tween.options.delay;
  const TweenId id = tween.id;
  // Without a delay the newest tween wins at once, before the one it replaces moves again.
  if (tween.delayLeft <= 0.0f) replaceOthers(tween, true);
  (stepping_ ? joining_ : tweens_).push_back(std::move(tween));
  return id;
}

void Tweener::tweenStep() {
  const float dt = engine_.time().deltaTime;
  stepping_ = true;
  // Shakes and punches ride on top of everything else: last frame's offsets come off first,
  // moves, turns and scales set their values, then the new offsets go on. So a shake on a
  // moving object neither fights the move nor leaves a stray offset behind.
  for (Tween& tween : tweens_) {
    if (tween.stopped || !tween.begun || !addsOffset(tween.kind)) continue;
    Object* object = tween.object.get();
    if (object && !object->isDestroyed() && object->activeInHierarchy()) removeOffset(tween, *object);
  }
  // Indexing, not iterators: calls made from a step may start tweens (they go to joining_).
  for (const bool offsets : {false, true}) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
      Tween& tween = tweens_[i];
      if (tween.stopped || addsOffset(tween.kind) != offsets) continue;
      try {
        stepOne(tween, dt);
      } catch (const std::exception& e) {
        Log::error("Tween on \"{}\" ended by an error: {}",
                   tween.object ? tween.object->name() : std::string("?"), e.what());
        tween.stopped = true;
      }
    }
  }
  stepping_ = false;
  std::erase_if(tweens_, [](const Tween& t) { return t.stopped; });
  for (Tween& t : joining_)
    if (!t.stopped) tweens_.push_back(std::move(t));
  joining_.clear();
}

void Tweener::sceneUnloaded() {
  // The replaced scene's objects are gone: their tweens go now, with whatever their calls hold.
  for (auto* list : {&tweens_, &joining_})
    for (Tween& t : *list)
      if (!t.object.get()) t.stopped = true;
  if (stepping_) return;  // a tween's own call loaded the scene; the step clears up after itself
  std::erase_if(tweens_, [](const Tween& t) { return t.stopped; });
}

void Tweener::stepOne(Tween& tween, float dt) {
  Object* object = tween.object.get();
  if (!object || object->isDestroyed()) {
    tween.stopped = true;  // it ends with its object, without a call
    return;
  }
  if (!object->activeInHierarchy()) return;  // paused while hidden

  if (!tween.begun) {
    if (tween.delayLeft > 0.0f) {
      tween.delayLeft -= dt;
      if (tween.delayLeft > 0.0f) return;
      dt = -tween.delayLeft;  // the part of this frame after the delay counts
      tween.delayLeft = 0.0f;
    }
    if (!beginTween(tween, *object)) {
      tween.stopped = true;
      return;
    }
    if (tween.options.loop != LoopType::None && !(tween.duration > 0.0f)) {
      Log::warning("Tween on \"{}\": a loop needs a duration above 0, playing it once", object->name());
      tween.options.loop = LoopType::None;
    }
    tween.begun = true;
    replaceOthers(tween, false);
  }

  tween.elapsed += dt;
  if (tween.elapsed < tween.duration - kTimeEpsilon) {
    const float share = tween.elapsed / tween.duration;
    const float value = applyTween(tween, *object, tween.forward ? share : 1.0f - share, engine_.random());
    finishStep(tween, value);
    return;
  }
  completeWay(tween, *object);
}

void Tweener::completeWay(Tween& tween, Object& object) {
  const float leftover = std::max(0.0f, tween.elapsed - tween.duration);
  const float value = applyTween(tween, object, tween.forward ? 1.0f : 0.0f, engine_.random());
  if (!finishStep(tween, value)) return;

  const TweenOptions& options = tween.options;
  if (options.onCompleteCallback) {
    options.onCompleteCallback();
    if (!stillThere(tween)) return;
  }
  send(options.onComplete, object, options.onComplete.argument);
  if (!stillThere(tween)) return;

  switch (options.loop) {
    case LoopType::None: tween.stopped = true; return;
    case LoopType::Loop:
      tween.elapsed = std::fmod(leftover, tween.duration);
      // Back to the start at once, as a loop jumps; unless a call just stopped or hid it.
      if (!tween.stopped && !object.isDestroyed() && object.activeInHierarchy())
        applyTween(tween, object, tween.elapsed / tween.duration, engine_.random());
      return;
    case LoopType::PingPong:
      tween.forward = !tween.forward;
      tween.elapsed = std::fmod(leftover, tween.duration);
      return;
  }
}

bool Tweener::finishStep(Tween& tween, float value) {
  const TweenOptions& options = tween.options;
  if (options.onUpdateCallback) {
    options.onUpdateCallback(value);
    if (!stillThere(tween)) return false;
  }
  if (!options.onUpdate.operation.empty()) {
    send(options.onUpdate, *tween.object.get(),
         tween.kind == TweenKind::ValueTo ? Value(value) : options.onUpdate.argument);
    if (!stillThere(tween)) return false;
  }
  return true;
}

bool Tweener::stillThere(Tween& tween) {
  // A call may have loaded a scene at once, and the object went with the old scene.
  if (tween.object.get()) return true;
  tween.stopped = true;
  return false;
}

void Tweener::replaceOthers(const Tween& tween, bool evenUnbegun) {
  if (!replaces(tween.kind)) return;
  const bool ownAccess = static_cast<bool>(tween.access.set);
  const Object* object = tween.object.get();
  for (auto* list : {&tweens_, &joining_}) {
    for (Tween& other : *list) {
      if (other.id == tween.id || other.stopped || other.kind != tween.kind) continue;
      if (!other.begun && !(evenUnbegun && other.delayLeft <= 0.0f)) continue;
      if (other.object.get() != object) continue;
      // Colours on their own getter/setter pairs are separate things.
      if (tween.kind == TweenKind::ColorTo && (ownAccess || other.access.set)) continue;
      other.stopped = true;
    }
  }
}

template <typename Self>
auto* Tweener::findIn(Self& self, TweenId id) {
  using T = std::conditional_t<std::is_const_v<Self>, const Tween, Tween>;
  T* found = nullptr;
  if (!id) return found;
  for (auto* list : {&self.tweens_, &self.joining_})
    for (T& t : *list)
      if (t.id == id && !t.stopped) return &t;
  return found;
}

void Tweener::halt(Tween& tween) {
  if (tween.stopped) return;
  // A camera stopped mid-shake goes back to where the shake found it.
  if (tween.begun && addsOffset(tween.kind))
    if (Object* o = tween.object.get()) removeOffset(tween, *o);
  tween.stopped = true;
}

void Tweener::stop(TweenId id) {
  if (Tween* t = findIn(*this, id)) halt(*t);
}

void Tweener::stop(const Object& object) {
  for (auto* list : {&tweens_, &joining_})
    for (Tween& t : *list)
      if (t.object.get() == &object) halt(t);
}

void Tweener::stop(const Object& object, TweenKind kind) {
  for (auto* list : {&tweens_, &joining_})
    for (Tween& t : *list)
      if (t.kind == kind && t.object.get() == &object) halt(t);
}

bool Tweener::isRunning(TweenId id) const { return findIn(*this, id) != nullptr; }

bool Tweener::isTweening(const Object& object) const {
  for (const auto* list : {&tweens_, &joining_})
    for (const Tween& t : *list)
      if (!t.stopped && t.object.get() == &object) return true;
  return false;
}

std::size_t Tweener::count() const {
  std::size_t n = 0;
  for (const auto* list : {&tweens_, &joining_})
    n += static_cast<std::size_t>(
        std::count_if(list->begin(), list->end(), [](const Tween& t) { return !t.stopped; }));
  return n;
}

}  // namespace engine
