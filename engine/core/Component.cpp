/*
 * Gives components their link to the engine: shortcuts to its services, delayed calls, sequences
 * and calls by name. Services are reached through the owner and its world, so most methods need an
 * owner to be set first. Operations are looked up by name in the component's type, then run at
 * once or handed to the engine's timers.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

std::shared_ptr<Lifeline> lifelineOf(const Component* component) {
  return component ? component->lifeline() : nullptr;
}

Component::Component() : life_(std::make_shared<Lifeline>()) { life_->component = this; }

// Others may still hold the lifeline after this, so its pointers are cleared to let them see that
// the component is gone.
Component::~Component() {
  if (life_) {
    life_->component = nullptr;
    life_->object = nullptr;
  }
}

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
Engine& Component::engine() const { return owner_->world().engine(); }
Time& Component::time() const { return engine().time(); }
Random& Component::random() const { return engine().random(); }
Input& Component::input() const { return engine().input(); }

// The world is refreshed only on a real change; without an owner just the flag is stored.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (owner_) owner_->world().refresh(*this);
}

void Component::invoke(std::string_view operation, float delay) {
  const OperationInfo* op = type_->findOperation(operation);
  if (!op) {
    Log::error("{} has no operation \"{}\" to call later", type_->name, operation);
    return;
  }
  Engine& e = engine();
  // A negative delay counts as 0. The period of -1 marks a single call, since invokeRepeating
  // never passes one below 0.
  e.timers().schedule(*this, *op, e.clock() + std::max(0.0f, delay), -1.0);
}

void Component::invokeRepeating(std::string_view operation, float delay, float period) {
  const OperationInfo* op = type_->findOperation(operation);
  if (!op) {
    Log::error("{} has no operation \"{}\" to repeat", type_->name, operation);
    return;
  }
  Engine& e = engine();
  e.timers().schedule(*this, *op, e.clock() + std::max(0.0f, delay), std::max(0.0f, period));
}

void Component::cancelInvoke(std::string_view operation) { engine().timers().cancel(*this, operation); }
void Component::cancelInvoke() { engine().timers().cancelAll(*this); }
bool Component::isInvoking(std::string_view operation) const {
  return engine().timers().pending(*this, operation);
}
bool Component::isInvoking() const { return engine().timers().pending(*this); }

SequenceId Component::startSequence(Sequence sequence) {
  // An inactive or ownerless component gets a warning and id 0 instead of a sequence.
  if (!owner_ || !owner_->activeInHierarchy()) {
    Log::warning("{} on \"{}\": a waiting sequence cannot start while the object is inactive", type_->name,
                 owner_ ? owner_->name() : std::string("?"));
    return 0;
  }
  return engine().sequences().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) { engine().sequences().stop(id); }
void Component::stopAllSequences() { engine().sequences().stopAll(*this); }

// Runs the operation immediately; an unknown name returns false without logging, unlike invoke.
bool Component::call(std::string_view operation, const Value& argument) {
  const OperationInfo* op = type_->findOperation(operation);
  if (!op) return false;
  op->call(*this, argument);
  return true;
}

}  // namespace engine
