#pragma once
// Weak references to scene objects and components. Anything kept across frames refers to an
// object through one of these, so a destroyed object reads as null instead of dangling.

#include <memory>

namespace engine {

class Object;
class Component;

// Shared by an object or component and every reference to it; cleared when it is destroyed.
struct Lifeline {
  Object* object = nullptr;
  Component* component = nullptr;
};

std::shared_ptr<Lifeline> lifelineOf(const Object* object);
std::shared_ptr<Lifeline> lifelineOf(const Component* component);

// What the template copier rewrites: every reference field derives from this.
class RefBase {
 public:
  const std::shared_ptr<Lifeline>& lifeline() const { return life_; }
  void rebind(std::shared_ptr<Lifeline> life) { life_ = std::move(life); }
  void reset() { life_.reset(); }

 protected:
  RefBase() = default;
  explicit RefBase(std::shared_ptr<Lifeline> life) : life_(std::move(life)) {}
  std::shared_ptr<Lifeline> life_;
};

class ObjectRef : public RefBase {
 public:
  ObjectRef() = default;
  ObjectRef(std::nullptr_t) {}  // NOLINT: reads like a pointer
  ObjectRef(Object* object) : RefBase(object ? lifelineOf(object) : nullptr) {}  // NOLINT
  ObjectRef(Object& object) : RefBase(lifelineOf(&object)) {}                    // NOLINT

  Object* get() const { return life_ ? life_->object : nullptr; }
  Object* operator->() const { return get(); }
  Object& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
  friend bool operator==(const ObjectRef& a, const Object* b) { return a.get() == b; }
};

template <typename T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* component)
      : RefBase(component ? lifelineOf(static_cast<const Component*>(component)) : nullptr) {}  // NOLINT

  T* get() const { return life_ && life_->component ? static_cast<T*>(life_->component) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
};

}  // namespace engine
