/*
 * Carries out one tween on its object. beginTween reads the start, works out the goal and fixes
 * the duration; applyTween then places the object for a given share of the way, and depends on the
 * from, to and colors that beginTween filled in. Shakes and punches work differently: they
 * remember the offset they last added in the tween itself, so that removeOffset or the next
 * applyTween can take off exactly that much.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/math/Euler.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Exact at both ends, so a finished tween sits on its goal to the last bit.
float mix(float a, float b, float e) {
  if (e == 0.0f) return a;
  if (e == 1.0f) return b;
  // Shares outside 0..1 pass through, so curves can overshoot: 1.1 on the way from 0 to 10 gives
  // 11.
  return a + (b - a) * e;
}
Vec3 mix(const Vec3& a, const Vec3& b, float e) {
  return {mix(a.x, b.x, e), mix(a.y, b.y, e), mix(a.z, b.z, e)};
}
// An overshooting curve would push channels out of 0..1, so each one is clamped.
Color mixClamped(const Color& a, const Color& b, float e) {
  auto ch = [e](float x, float y) { return mathf::clamp01(mix(x, y, e)); };
  return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), ch(a.a, b.a)};
}

// The goal angle the short way round from `from`; exactly half a turn keeps the asked sign,
// so a turn to -180 goes one way and a turn to 180 the other.
float shortWayTo(float from, float to) {
  // fmod keeps the sign of the difference. From 350 to 10 it is -340, which becomes +20, so the
  // goal returned is 370 and the mix runs straight across the full turn.
  float diff = std::fmod(to - from, 360.0f);
  if (diff > 180.0f)
    diff -= 360.0f;
  else if (diff < -180.0f)
    diff += 360.0f;
  return from + diff;
}

// Gives each colour target its own entry with its own start, so parts of different colours all
// travel from where they are.
void collectColorTargets(Tween& tween, Object& object) {
  auto take = [&](Object& o) {
    for (const auto& c : o.components()) {
      if (c->isDestroyed()) continue;
      if (auto* target = dynamic_cast<ColorTarget*>(c.get())) {
        const Color from = target->getColor();
        // A fade keeps the target's own red, green and blue at both ends.
        const Color to = tween.alphaOnly ? from.withAlpha(tween.goalColor.a) : tween.goalColor;
        // The Ref goes along with the raw pointer because applyTween needs it to tell whether the
        // component still exists.
        tween.colors.push_back({Ref<Component>(c.get()), target, from, to});
      }
    }
    return tween.options.includeChildren;
  };
  if (!tween.options.includeChildren) {
    take(object);
    return;
  }
  object.visit(false, take);
}

float lengthOf(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

// Runs when the delay is over, not when the tween is requested, so the start is where the object
// is by then.
bool beginTween(Tween& tween, Object& object) {
  Transform& t = object.transform();
  const bool local = tween.options.isLocal;
  float distance = -1.0f;  // negative: this kind has no speed
  switch (tween.kind) {
    case TweenKind::MoveTo:
      tween.from = local ? t.localPosition() : t.position();
      tween.to = tween.goal;
      distance = lengthOf(tween.to - tween.from);
      break;
    case TweenKind::RotateTo:
      tween.from = local ? t.localEulerAngles() : t.eulerAngles();
      tween.to = {shortWayTo(tween.from.x, tween.goal.x), shortWayTo(tween.from.y, tween.goal.y),
                  shortWayTo(tween.from.z, tween.goal.z)};
      // The length over all three angles, in degrees: a turn of 90 about one axis at speed 45
      // takes 2 seconds.
      distance = lengthOf(tween.to - tween.from);
      break;
    case TweenKind::ScaleTo:
      tween.from = t.localScale();
      tween.to = tween.goal;
      distance = lengthOf(tween.to - tween.from);
      break;
    // from and to stay unused here; applyTween mixes goal.x and goal.y directly. The absolute
    // value keeps the duration positive when counting down.
    case TweenKind::ValueTo: distance = std::fabs(tween.goal.y - tween.goal.x); break;
    case TweenKind::ColorTo:
      if (tween.access.get && tween.access.set) {
        const Color from = tween.access.get();
        // The null target marks this entry as the getter/setter pair's for applyTween.
        tween.colors.push_back(
            {{}, nullptr, from, tween.alphaOnly ? from.withAlpha(tween.goalColor.a) : tween.goalColor});
      } else {
        collectColorTargets(tween, object);
      }
      if (tween.colors.empty()) {
        Log::warning("Colour tween on \"{}\": nothing there has a colour", object.name());
        return false;
      }
      break;
    case TweenKind::ShakePosition:
    case TweenKind::PunchRotation:
    case TweenKind::PunchScale: break;
  }
  // A distance of 10 at speed 4 takes 2.5 seconds. An object already at its goal gets a duration
  // of 0, and the tween completes in its first step.
  tween.duration = tween.options.speed > 0.0f && distance >= 0.0f ? distance / tween.options.speed
                                                                  : tween.options.duration;
  return true;
}

// The Tweener steps these kinds after all others. A new kind listed here also needs its cases in
// removeOffset and applyTween.
bool addsOffset(TweenKind kind) {
  return kind == TweenKind::ShakePosition || kind == TweenKind::PunchRotation ||
         kind == TweenKind::PunchScale;
}

void removeOffset(Tween& tween, Object& object) {
  Transform& t = object.transform();
  switch (tween.kind) {
    case TweenKind::ShakePosition:
      if (tween.options.isLocal)
        t.setLocalPosition(t.localPosition() - tween.applied);
      else
        t.setPosition(t.position() - tween.applied);
      // Cleared so that the next applyTween, which subtracts this again, does not take the offset
      // off twice.
      tween.applied = Vec3(0.0f);
      break;
    case TweenKind::PunchRotation:
      // The punch was multiplied on from the right, so its inverse on the right cancels it and
      // leaves the rest of the rotation.
      t.setLocalRotation(t.localRotation() * glm::inverse(tween.appliedRotation));
      tween.appliedRotation = identityRotation();
      break;
    case TweenKind::PunchScale:
      t.setLocalScale(t.localScale() - tween.applied);
      tween.applied = Vec3(0.0f);
      break;
    default: break;
  }
}

// The caller passes a falling share on a ping-pong's way back, so the same curve is retraced.
float applyTween(Tween& tween, Object& object, float share, Random& random) {
  Transform& t = object.transform();
  const bool local = tween.options.isLocal;
  switch (tween.kind) {
    case TweenKind::MoveTo: {
      const float e = ease(tween.options.ease, share);
      const Vec3 p = mix(tween.from, tween.to, e);
      if (local)
        t.setLocalPosition(p);
      else
        t.setPosition(p);
      return e;
    }
    case TweenKind::RotateTo: {
      const float e = ease(tween.options.ease, share);
      const Vec3 angles = mix(tween.from, tween.to, e);
      if (local)
        t.setLocalEulerAngles(angles);
      else
        t.setEulerAngles(angles);
      return e;
    }
    case TweenKind::ScaleTo: {
      const float e = ease(tween.options.ease, share);
      t.setLocalScale(mix(tween.from, tween.to, e));
      return e;
    }
    case TweenKind::ShakePosition: {
      // A random jolt within the amount, dying away linearly; nothing left at the end.
      Vec3 offset(0.0f);
      if (share < 1.0f) {
        // The range shrinks with progress: an amount of 2 at share 0.25 allows jolts of up to 1.5
        // either way. The goal is not negative, as shakePosition takes its absolute value, so the
        // limits below are in order.
        const Vec3 a = tween.goal * (1.0f - share);
        offset = {random.range(-a.x, a.x), random.range(-a.y, a.y), random.range(-a.z, a.z)};
      }
      // Only the shake's own offset is swapped, so moves by others in the meantime stay.
      if (local)
        t.setLocalPosition(t.localPosition() - tween.applied + offset);
      else
        t.setPosition(t.position() - tween.applied + offset);
      // A loop's restart applies the tween twice within one step without removeOffset in between,
      // so the offset must be recorded each time.
      tween.applied = offset;
      return share;
    }
    case TweenKind::PunchRotation: {
      // Takes the punch curve directly and ignores options.ease; k is 0 at the end, so no turn is
      // left.
      const float k = punch(1.0f, share);
      const Quat q = quatFromEuler(tween.goal * k);
      // About the object's own axes, on top of whatever else turns it.
      t.setLocalRotation(t.localRotation() * glm::inverse(tween.appliedRotation) * q);
      tween.appliedRotation = q;
      return k;
    }
    case TweenKind::PunchScale: {
      const float k = punch(1.0f, share);
      const Vec3 offset = tween.goal * k;
      t.setLocalScale(t.localScale() - tween.applied + offset);
      tween.applied = offset;
      return k;
    }
    case TweenKind::ValueTo: {
      const float e = ease(tween.options.ease, share);
      // Touches no object: the value reaches the callbacks through the return value alone.
      return mix(tween.goal.x, tween.goal.y, e);
    }
    case TweenKind::ColorTo: {
      const float e = ease(tween.options.ease, share);
      for (TweenColor& c : tween.colors) {
        const Color now = mixClamped(c.from, c.to, e);
        if (c.target) {
          // The component may have gone since the tween began, and its raw pointer must not be
          // used then.
          if (c.owner.get()) c.target->setColor(now);
        } else if (tween.access.set) {
          tween.access.set(now);
        }
      }
      return e;
    }
  }
  return share;
}

}  // namespace engine
