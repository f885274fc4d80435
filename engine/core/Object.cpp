/*
 * Keeps a scene object's components, active state and named messages in step with its world. A
 * change of the active flag is recomputed down the transform tree, and each object whose effective
 * state flips has its components refreshed before its children are visited. Messages look up
 * operations by name through the type info, and the shared lifeline tells references and running
 * loops when the object has gone.
 */
#include "engine/core/Object.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

std::shared_ptr<Lifeline> lifelineOf(const Object* object) { return object ? object->lifeline() : nullptr; }

Object::Object(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this), life_(std::make_shared<Lifeline>()) {
  life_->object = this;
}

// Cleared before the members are destroyed, so references already read null while the components
// go.
Object::~Object() { life_->object = nullptr; }

void Object::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  Component& c = *component;
  // object() and type() dereference these pointers, so both are set before the world refreshes the
  // component.
  c.owner_ = this;
  c.type_ = &type;
  components_.push_back(std::move(component));
  world_->refresh(c);
}

Component* Object::componentOfType(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type().name == typeName && !c->destroyed_) return c.get();
  return nullptr;
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool was = activeInHierarchy_;
  activeSelf_ = active;
  hierarchyChanged(was);
}

void Object::hierarchyChanged(bool wasActiveInHierarchy) {
  const Transform* parent = transform_.parent();
  activeInHierarchy_ = activeSelf_ && (!parent || parent->object().activeInHierarchy());
  // Children depend only on this result and their own flags, so an unchanged result ends the walk
  // here.
  if (activeInHierarchy_ == wasActiveInHierarchy) return;
  refreshActivation();
  // Children follow their parent; each one's own flag still decides for itself.
  const auto children = transform_.children();  // a handler may re-parent while we walk
  for (Transform* child : children) {
    Object& o = child->object();
    const bool childWas = o.activeInHierarchy_;
    o.hierarchyChanged(childWas);
  }
}

void Object::refreshActivation() {
  // Index loop: onEnable may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    // The reference survives growth of the list, because the list holds pointers to the
    // components.
    Component& c = *components_[i];
    world_->refresh(c);
    if (!activeInHierarchy_) c.stopAllSequences();
  }
}

void Object::sendMessage(std::string_view operation, const Value& argument) {
  if (!activeInHierarchy_ || destroyQueued_) return;
  // A handler may remove this very object (a scene replaced at once): stop when it is gone.
  const std::shared_ptr<Lifeline> self = life_;
  // The lifeline is tested first, since components_ is itself gone once the object is.
  for (std::size_t i = 0; self->object && i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.destroyed_) continue;
    const OperationInfo* op = c.type().findOperation(operation);
    if (!op) continue;
    try {
      op->call(c, argument);
    } catch (const std::exception& e) {
      Log::error("{}.{} on \"{}\" failed: {}", c.type().name, operation, name_, e.what());
    }
  }
}

void Object::broadcastMessage(std::string_view operation, const Value& argument) {
  // Targets are gathered as weak references before any call, because handlers may change the tree;
  // sendMessage then checks again that each is active.
  std::vector<ObjectRef> targets;
  visit(false, [&](Object& o) {
    targets.emplace_back(o);
    return true;
  });
  for (const ObjectRef& t : targets)
    if (Object* o = t.get()) o->sendMessage(operation, argument);
}

}  // namespace engine
