/*
 * Runs a controller's layers of states and turns them into clip samples for the pose.
 * setController copies the parameter defaults and resolves transition names to state indices,
 * which the later steps rely on. Each animate call advances the layers in order: transitions read
 * values_ through fires and holds, and take starts a fade or a cut. addState then sends the clips
 * of the current and next state to pose_, weighted by the fade. The IK pass runs last, on the
 * applied pose. Setters and play change only stored state, which the next step picks up.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

const char* typeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

float clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// The copy takes the controller through setController, so it starts every layer afresh.
void Animator::reflect(Reflector<Animator>& r) {
  r.field("speed", &Animator::speed)
      .field("rig", &Animator::rig)
      .field("controller", &Animator::controller_, &Animator::setController);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The pose caches slots by clip address and the routes point into the old controller's
  // transitions, so both are emptied before anything is rebuilt.
  pose_.clear();
  values_.clear();
  layers_.clear();
  routes_.clear();
  anyRoutes_.clear();
  if (!controller_) return;
  for (const auto& p : controller_->parameters) values_.push_back(p.defaultValue);

  // A transition to an unknown state is logged and left out below, so each stored route has a
  // valid index and take need not check it.
  auto route = [&](const AnimatorLayer& layer, const AnimatorTransition& t) {
    Route r{&t, -1};
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == t.to) r.to = static_cast<int>(i);
    if (r.to < 0)
      Log::error("Animator \"{}\": layer \"{}\" has a transition to an unknown state \"{}\"",
                 controller_->name, layer.name, t.to);
    return r;
  };
  for (const auto& layer : controller_->layers) {
    LayerRun run;
    run.weight = clamp01(layer.defaultWeight);
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == layer.defaultState) run.current = static_cast<int>(i);
    // An unknown default state falls back to the first; a layer without states keeps -1 and is
    // skipped in animate.
    if (run.current < 0 && !layer.states.empty()) run.current = 0;
    layers_.push_back(run);

    auto& stateRoutes = routes_.emplace_back();
    for (const auto& s : layer.states) {
      auto& list = stateRoutes.emplace_back();
      for (const auto& t : s.transitions)
        if (Route r = route(layer, t); r.to >= 0) list.push_back(r);
    }
    auto& any = anyRoutes_.emplace_back();
    for (const auto& t : layer.anyStateTransitions)
      if (Route r = route(layer, t); r.to >= 0) any.push_back(r);
  }
}

// --- parameters -------------------------------------------------------------------------------

int Animator::parameter(std::string_view name, AnimatorParameterType type) const {
  if (controller_) {
    const auto& ps = controller_->parameters;
    for (std::size_t i = 0; i < ps.size(); ++i) {
      if (ps[i].name != name) continue;
      if (ps[i].type == type) return static_cast<int>(i);
      break;
    }
  }
  const std::string key = std::string(name) + '/' + typeName(type);
  if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
    warned_.push_back(key);
    Log::warning("Animator on \"{}\": no {} parameter \"{}\"", object().name(), typeName(type), name);
  }
  return -1;
}

void Animator::setValue(std::string_view name, AnimatorParameterType type, float value) {
  if (const int i = parameter(name, type); i >= 0) values_[i] = value;
}

float Animator::valueOf(std::string_view name, AnimatorParameterType type) const {
  const int i = parameter(name, type);
  return i >= 0 ? values_[i] : 0.0f;
}

// A NaN would fail both end checks of the blend in addState and leave its lower motion index below
// the first.
void Animator::setFloat(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    Log::warning("Animator on \"{}\": \"{}\" cannot be set to {}", object().name(), name, value);
    return;
  }
  setValue(name, AnimatorParameterType::Float, value);
}
float Animator::getFloat(std::string_view name) const { return valueOf(name, AnimatorParameterType::Float); }
// Parameters share one float array, so whole numbers beyond 16777216 in size may be rounded:
// 16777217 is stored as 16777216.
void Animator::setInteger(std::string_view name, int value) {
  setValue(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::getInteger(std::string_view name) const {
  return static_cast<int>(valueOf(name, AnimatorParameterType::Int));
}
void Animator::setBool(std::string_view name, bool value) {
  setValue(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::getBool(std::string_view name) const {
  return valueOf(name, AnimatorParameterType::Bool) != 0.0f;
}
void Animator::setTrigger(std::string_view name) { setValue(name, AnimatorParameterType::Trigger, 1.0f); }
void Animator::resetTrigger(std::string_view name) { setValue(name, AnimatorParameterType::Trigger, 0.0f); }

// --- layers and states ------------------------------------------------------------------------

void Animator::setLayerWeight(int layer, float weight) {
  if (layer < 0 || layer >= layerCount()) {
    Log::warning("Animator on \"{}\": no layer {}", object().name(), layer);
    return;
  }
  layers_[layer].weight = clamp01(weight);
}

// The bottom layer counts fully, whatever weight was stored for it.
float Animator::getLayerWeight(int layer) const {
  if (layer < 0 || layer >= layerCount()) return 0.0f;
  return layer == 0 ? 1.0f : layers_[layer].weight;
}

void Animator::play(std::string_view state, int layer) {
  if (layer < 0 || layer >= layerCount()) {
    Log::warning("Animator on \"{}\": no layer {}", object().name(), layer);
    return;
  }
  const auto& states = controller_->layers[layer].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name != state) continue;
    LayerRun& run = layers_[layer];
    run.current = static_cast<int>(i);
    run.time = 0.0f;
    run.fresh = true;
    // Drops a cross-fade under way, which would otherwise replace the new state when it ended.
    run.next = -1;
    return;
  }
  Log::warning("Animator on \"{}\": no state \"{}\" on layer {}", object().name(), state, layer);
}

// The view points into the controller's own name, so it must not outlive the controller.
std::string_view Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].current < 0) return {};
  return controller_->layers[layer].states[layers_[layer].current].name;
}

float Animator::normalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].current < 0) return 0.0f;
  const LayerRun& run = layers_[layer];
  const float length = stateLength(layer, run.current);
  return length > 0.0f ? run.time / length : 1.0f;
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

// The first motion's clip alone sets the length; addState fits the others to it. Without a clip
// the length is 0, which fires and normalizedTime treat as played through once.
float Animator::stateLength(int layer, int state) const {
  const auto& s = controller_->layers[layer].states[state];
  return s.motions.empty() || !s.motions.front().clip ? 0.0f : s.motions.front().clip->duration();
}

float Animator::stateSpeed(int layer, int state) const {
  const auto& s = controller_->layers[layer].states[state];
  float v = s.speed;
  // A missing speed parameter reads as 0 and so stops the state.
  if (!s.speedParameter.empty()) v *= getFloat(s.speedParameter);
  return v;
}

bool Animator::holds(const AnimatorCondition& c) const {
  if (!controller_) return false;
  const auto& ps = controller_->parameters;
  for (std::size_t i = 0; i < ps.size(); ++i) {
    if (ps[i].name != c.parameter) continue;
    // Types are not checked here: ints, bools and triggers are compared as the floats they are
    // stored as, so If also holds for a number other than 0.
    const float v = values_[i];
    switch (c.mode) {
      case ConditionMode::If: return v != 0.0f;
      case ConditionMode::IfNot: return v == 0.0f;
      case ConditionMode::Greater: return v > c.threshold;
      case ConditionMode::Less: return v < c.threshold;
      case ConditionMode::Equals: return v == c.threshold;
      case ConditionMode::NotEqual: return v != c.threshold;
    }
  }
  return false;  // a condition on a missing parameter never holds
}

bool Animator::fires(const Route& r, const LayerRun& run, int layer) const {
  const AnimatorTransition& t = *r.transition;
  if (t.hasExitTime) {
    // run.time is not wrapped, so playing forwards an exit time stays passed once reached: a
    // 2-second state with exit time 0.75 passes from 1.5 seconds on, in later loops too. With no
    // conditions the exit time decides alone.
    const float length = stateLength(layer, run.current);
    const float normalized = length > 0.0f ? run.time / length : 1.0f;
    if (normalized < t.exitTime) return false;
  } else if (t.conditions.empty()) {
    return false;  // neither an exit time nor a condition: it would fire every step
  }
  return std::all_of(t.conditions.begin(), t.conditions.end(),
                     [&](const AnimatorCondition& c) { return holds(c); });
}

void Animator::take(const Route& r, LayerRun& run) {
  const AnimatorTransition& t = *r.transition;
  // Triggers are used up here and not in fires, so a transition that fails its other conditions
  // leaves them set for a later step.
  for (const auto& c : t.conditions) {
    const auto& ps = controller_->parameters;
    for (std::size_t i = 0; i < ps.size(); ++i)
      if (ps[i].name == c.parameter && ps[i].type == AnimatorParameterType::Trigger) values_[i] = 0.0f;
  }
  if (t.duration <= 0.0f || run.current < 0) {
    run.current = r.to;
    run.time = 0.0f;
    run.fresh = true;
    run.next = -1;
    return;
  }
  run.next = r.to;
  run.nextTime = 0.0f;
  run.fadeElapsed = 0.0f;
  run.fadeDuration = t.duration;
}

void Animator::advanceLayer(int layer, float dt) {
  LayerRun& run = layers_[layer];
  if (run.current < 0) return;
  // A state entered by play or setController is shown at its start rather than dt into it.
  if (run.fresh) {
    run.fresh = false;
  } else {
    run.time += dt * stateSpeed(layer, run.current);
  }
  // Both states keep running, each at its own speed. At the end the next one becomes current at
  // the time it has reached, so its motion goes on without a jump.
  if (run.next >= 0) {
    run.nextTime += dt * stateSpeed(layer, run.next);
    run.fadeElapsed += dt;
    if (run.fadeElapsed >= run.fadeDuration) {
      run.current = run.next;
      run.time = run.nextTime;
      run.next = -1;
    }
    return;  // a cross-fade runs to its end before the next transition
  }
  // The check against the current state keeps an any-state transition whose condition still holds
  // from restarting its own target each step.
  for (const Route& r : anyRoutes_[layer]) {
    if (r.to != run.current && fires(r, run, layer)) return take(r, run);
  }
  for (const Route& r : routes_[layer][run.current]) {
    if (fires(r, run, layer)) return take(r, run);
  }
}

void Animator::addState(int layer, int state, float time, float weight) {
  const auto& s = controller_->layers[layer].states[state];
  if (s.motions.empty() || weight <= 0.0f) return;
  const float length = stateLength(layer, state);
  // Time becomes a phase, and each clip is read at that phase of its own length: 0.5 seconds into
  // a 1-second state reads a 2-second clip at 1 second. Blended clips of unequal length so stay in
  // step.
  const float normalized = length > 0.0f ? time / length : 0.0f;
  // Along the blend parameter, the two motions either side share the weight.
  std::size_t lo = 0, hi = 0;
  float mix = 0.0f;
  // Motions must be sorted by rising threshold. With thresholds 0, 2 and 6 and a parameter of 3,
  // hi stops at the third, lo is the second and mix is 0.25, giving weights 0.75 and 0.25. The
  // check against the last threshold keeps the while loop in range.
  if (s.motions.size() > 1 && !s.blendParameter.empty()) {
    const float p = getFloat(s.blendParameter);
    if (p <= s.motions.front().threshold) {
      lo = hi = 0;
    } else if (p >= s.motions.back().threshold) {
      lo = hi = s.motions.size() - 1;
    } else {
      while (s.motions[hi].threshold <= p) ++hi;
      lo = hi - 1;
      const float span = s.motions[hi].threshold - s.motions[lo].threshold;
      mix = span > 0.0f ? (p - s.motions[lo].threshold) / span : 0.0f;
    }
  }
  auto addMotion = [&](const AnimatorMotion& m, float w) {
    if (!m.clip || w <= 0.0f) return;
    const float clipLength = m.clip->duration();
    const WrapMode wrap = m.clip->wrapMode == WrapMode::Default ? WrapMode::Once : m.clip->wrapMode;
    pose_.addClip(*m.clip, wrapTime(normalized * clipLength, clipLength, wrap), w);
  };
  addMotion(s.motions[lo], weight * (1.0f - mix));
  if (hi != lo) addMotion(s.motions[hi], weight * mix);
}

void Animator::animate(float deltaTime) {
  if (!controller_) return;
  const float dt = deltaTime * (std::isfinite(speed) ? speed : 0.0f);
  pose_.begin(object());
  for (int layer = 0; layer < layerCount(); ++layer) {
    advanceLayer(layer, dt);
    const LayerRun& run = layers_[layer];
    if (run.current < 0) continue;
    pose_.beginLayer();
    // The two weights add up to 1: 0.1 seconds into a 0.4-second fade gives 0.75 and 0.25. A state
    // without clips adds nothing, and endLayer fills its share from the layers below or the rest.
    const float fade =
        run.next >= 0 && run.fadeDuration > 0.0f ? std::min(1.0f, run.fadeElapsed / run.fadeDuration) : 0.0f;
    addState(layer, run.current, run.time, 1.0f - fade);
    if (run.next >= 0) addState(layer, run.next, run.nextTime, fade);
    pose_.endLayer(getLayerWeight(layer));
  }
  pose_.apply();
  runIK();
}

void Animator::bindFloat(std::string property, const Component& owner, std::function<void(float)> set,
                         std::function<float()> get) {
  // Bindings survive setController, since clearing the pose leaves them alone.
  pose_.bindFloat(std::move(property), owner, std::move(set), std::move(get));
}

void Animator::onEnable() {
  if (auto* system = engine().system<AnimationSystem>()) {
    // The same object is passed twice: as the component, for its lifeline, and as the thing to
    // step.
    system->add(*this, *this);
  } else {
    Log::warning("Animator on \"{}\": the engine has no animation system, nothing will move",
                 object().name());
  }
}

void Animator::onDisable() {
  if (auto* system = engine().system<AnimationSystem>()) system->remove(*this);
}

}  // namespace engine
