#pragma once
// The base of every behaviour on a scene object.
//
// Lifecycle, driven by the engine: awake (once, when the object is first active, after the scene
// or copy it belongs to is complete), onEnable, start (once, before the first update, at the
// start of the frame after it was enabled), then per frame update / fixedUpdate / lateUpdate /
// onGUI, onDisable, and onDestroy (at the end of the frame in which it was destroyed). Inactive
// objects and disabled components get none of these calls. A component type takes part in a
// per-frame phase only if it overrides that hook.
//
// Hooks are public so the engine can find which ones a type overrides; game code never calls them.

#include <coroutine>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"
#include "engine/core/Value.h"

namespace engine {

class Object;
class Transform;
class World;
class Engine;
class Input;
class Random;
struct Time;
class Collider;    // engine/physics
struct Collision;  // engine/physics

class Component {
 public:
  Component();
  virtual ~Component();
  // Template copies are made from the reflected fields (see Reflection.h), never by value.
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Lifecycle hooks.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixedUpdate() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // Physics and visibility hooks, called by the physics and render systems.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*contact*/) {}
  virtual void onCollisionExit(const Collision& /*contact*/) {}
  virtual void onBecameInvisible() {}
  // Immediate-mode interface pass, after the frame is drawn.
  virtual void onGUI() {}

  Object& object() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  Engine& engine() const;
  Time& time() const;
  Random& random() const;
  Input& input() const;
  const TypeInfo& type() const { return *type_; }
  const std::shared_ptr<Lifeline>& lifeline() const { return life_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const { return live_; }
  bool isDestroyed() const { return destroyed_; }

  // Timers by operation name, in scaled game time. A repeating call runs first after `delay`,
  // then every `period`. Cancelling a name removes every pending call of it.
  void invoke(std::string_view operation, float delay);
  void invokeRepeating(std::string_view operation, float delay, float period);
  void cancelInvoke(std::string_view operation);
  void cancelInvoke();
  bool isInvoking(std::string_view operation) const;
  bool isInvoking() const;

  // Waiting sequences: run now up to their first wait, then resume on the main loop.
  // They end with the component, and when its object is deactivated.
  SequenceId startSequence(Sequence sequence);
  void stopSequence(SequenceId id);
  void stopAllSequences();

  // Calls an operation of this component by name; false (and silent) when it has none.
  bool call(std::string_view operation, const Value& argument = {});

 private:
  friend class Object;
  friend class World;

  Object* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  std::shared_ptr<Lifeline> life_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // onEnable called and not yet matched by onDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
};

template <typename T>
unsigned phasesOf() {
  unsigned m = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) m |= kPhaseUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) m |= kPhaseFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) m |= kPhaseLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) m |= kPhaseGui;
  return m;
}

}  // namespace engine
