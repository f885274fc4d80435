/*
 * Keeps a list of named clip states and lets the animation system drive at most one of them
 * through play. Playing a name only marks its state; the object moves when animate runs, which
 * advances the marked state's time, samples its clip into the shared pose and applies it. Enabling
 * registers with the system before any automatic play, and disabling takes the registration back.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// The state's own mode wins, then the clip's, then Once, so the result is never Default.
WrapMode AnimationState::effectiveWrap() const {
  WrapMode m = wrapMode;
  if (m == WrapMode::Default && clip) m = clip->wrapMode;
  return m == WrapMode::Default ? WrapMode::Once : m;
}

void Animation::reflect(Reflector<Animation>& r) {
  r.field("defaultClip", &Animation::defaultClip)
      .field("playAutomatically", &Animation::playAutomatically)
      .field("clips", &Animation::states_)
      .operation("Play", &Animation::playDefaultClip)
      .operation("Stop", &Animation::stopAll);
}

void Animation::addClip(AnimationClip clip) {
  addClip(std::make_shared<const AnimationClip>(std::move(clip)));
}

void Animation::addClip(AnimationClipHandle clip) {
  if (!clip) return;
  pose_.clear();  // the replaced clip's targets go with it
  // Only the clip is swapped: the state keeps its time, speed, wrap mode and playing flag, so a
  // running state carries on in the new clip.
  if (AnimationState* s = state(clip->name)) {
    s->clip = std::move(clip);
    return;
  }
  states_.push_back(AnimationState{.name = clip->name, .clip = clip});
}

// The pointer may dangle once addClip appends another state, because the vector can reallocate.
AnimationState* Animation::state(std::string_view name) {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animation::play() {
  if (states_.empty()) return false;
  return play(defaultClip.empty() ? std::string_view(states_.front().name) : std::string_view(defaultClip));
}

bool Animation::play(std::string_view name) {
  AnimationState* target = state(name);
  if (!target) {
    Log::warning("Animation on \"{}\": no clip \"{}\"", object().name(), name);
    return false;
  }
  for (auto& s : states_)
    if (&s != target) s.playing = false;
  if (!target->playing) {
    target->playing = true;
    target->fresh = true;
    // Backwards play starts from the far end: at speed -1 a 2-second clip begins at 2 and runs
    // down to 0.
    target->time = target->speed < 0.0f ? target->length() : 0.0f;
  }
  return true;
}

void Animation::stop() {
  for (auto& s : states_) s.playing = false, s.time = 0.0f;
}

void Animation::stop(std::string_view name) {
  if (AnimationState* s = state(name)) s->playing = false, s->time = 0.0f;
}

bool Animation::isPlaying() const {
  for (const auto& s : states_)
    if (s.playing) return true;
  return false;
}

bool Animation::isPlaying(std::string_view name) const {
  const AnimationState* s = state(name);
  return s && s->playing;
}

void Animation::setWrapMode(std::string_view name, WrapMode mode) {
  if (AnimationState* s = state(name)) s->wrapMode = mode;
}

void Animation::bindFloat(std::string property, const Component& owner, std::function<void(float)> set,
                          std::function<float()> get) {
  pose_.bindFloat(std::move(property), owner, std::move(set), std::move(get));
}

void Animation::onEnable() {
  if (auto* system = engine().system<AnimationSystem>()) {
    system->add(*this, *this);
  } else {
    Log::warning("Animation on \"{}\": the engine has no animation system, nothing will move",
                 object().name());
  }
  if (playAutomatically) play();
}

// Playing flags and times are left as they are, so an automatic play on the next enable resumes a
// default clip that was still running.
void Animation::onDisable() {
  if (auto* system = engine().system<AnimationSystem>()) system->remove(*this);
}

void Animation::advance(AnimationState& s, float dt) {
  if (s.fresh) {
    s.fresh = false;  // shown at its start this frame
    return;
  }
  const float length = s.length();
  s.time += dt * s.speed;
  switch (s.effectiveWrap()) {
    case WrapMode::Loop:
      // Kept inside one pass, so a loop switched to once finishes the pass it is in.
      if (length > 0.0f) s.time = wrapTime(s.time, length, WrapMode::Loop);
      break;
    case WrapMode::PingPong:
      if (length > 0.0f) {
        // Time runs over the whole round trip, and wrapTime folds it when sampling: in a 2-second
        // clip, 3 is kept as 3 but shown at 1.
        s.time = std::fmod(s.time, 2.0f * length);
        if (s.time < 0.0f) s.time += 2.0f * length;
      }
      break;
    case WrapMode::ClampForever: break;
    case WrapMode::Default:
    case WrapMode::Once:
      // With a length of 2, a time of 2.1 clears the flag, yet animate still poses this frame,
      // clamped to 2.
      if (s.time >= length || s.time < 0.0f) s.playing = false;  // after its last pose is shown
      break;
  }
}

void Animation::animate(float dt) {
  AnimationState* playing = nullptr;
  for (auto& s : states_)
    if (s.playing) playing = &s;
  if (!playing) return;
  advance(*playing, dt);
  pose_.begin(object());
  pose_.beginLayer();
  pose_.addClip(*playing->clip, wrapTime(playing->time, playing->length(), playing->effectiveWrap()), 1.0f);
  pose_.endLayer(1.0f);
  pose_.apply();
  // The rewind has to follow the sampling above, which still reads the end time.
  if (!playing->playing) playing->time = 0.0f;  // a finished clip starts over when played again
}

}  // namespace engine
