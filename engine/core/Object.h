#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and its components.
// Objects are created, found, copied and destroyed through their World.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace engine {

class World;

class Object {
 public:
  Object(World& world, std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Showing an object enables its components in order, then its children's.
  void setActive(bool active);
  bool isDestroyed() const { return destroyQueued_; }

  // Any object can be copied as a template, so every component type must be copyable by its
  // reflected fields.
  template <typename T, typename... Args>
  T* addComponent(Args&&... args) {
    static_assert(TemplateCopyable<T>,
                  "a component needs a default constructor: template copies are made from it and the "
                  "reflected fields");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    attach(std::move(owned), typeInfoOf<T>());
    return c;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* componentOfType(std::string_view typeName) const;

  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth-first. Inactive ones only when asked.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) {
    T* found = nullptr;
    visit(includeInactive, [&](Object& o) {
      if (!found) found = o.getComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    visit(includeInactive, [&](Object& o) {
      for (T* t : o.getComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <typename T>
  T* getComponentInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->object().getComponent<T>()) return c;
    return nullptr;
  }

  // Named messages: every component of this object (and, for broadcast, of its active
  // descendants) that has the operation gets the call. A missing receiver is silent.
  void sendMessage(std::string_view operation, const Value& argument = {});
  void broadcastMessage(std::string_view operation, const Value& argument = {});

  ObjectRef ref() { return ObjectRef(this); }
  const std::shared_ptr<Lifeline>& lifeline() const { return life_; }

  // Depth-first over this object and its descendants; `visitor` returns false to stop.
  template <typename F>
  bool visit(bool includeInactive, F&& visitor) {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!visitor(*this)) return false;
    for (Transform* c : transform_.children())
      if (!c->object().visit(includeInactive, visitor)) return false;
    return true;
  }

 private:
  friend class World;
  friend class Transform;

  void attach(std::unique_ptr<Component> component, const TypeInfo& type);
  void hierarchyChanged(bool wasActiveInHierarchy);
  void refreshActivation();

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool dormant_ = false;  // built but not yet woken (scene being built, copy in progress)
  bool keptAcrossLoads_ = false;
  bool destroyQueued_ = false;
  int sceneHandle_ = 0;  // which loaded scene the object belongs to
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<Lifeline> life_;
};

}  // namespace engine
