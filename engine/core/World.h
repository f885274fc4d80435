#pragma once
// Every live scene object: those of the current scene and those kept across scene loads.
// The world creates, finds, copies and destroys objects and drives the components' per-frame
// phases for the engine's frame function.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Engine;

class World {
 public:
  explicit World(Engine& engine);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Engine& engine() const { return *engine_; }

  // A new object, at the root or under `parent`; its components wake as they are added
  // (while a scene is being built, they wake when the whole scene is built).
  Object& createObject(std::string name, Transform* parent = nullptr);

  // A copy of `source` and its whole tree: components are copied, references inside the tree
  // point at the copies, references outside stay. The copy's root is named "<name>(Clone)".
  Object* instantiate(Object& source, Transform* parent = nullptr);
  Object* instantiate(Object& source, const Vec3& position, const Quat& rotation,
                      Transform* parent = nullptr);

  // Removal at the end of the frame, or after `delay` seconds of game time.
  void destroy(Object& object, float delay = 0.0f);
  void destroy(Component& component);

  // The object stays when the next scene replaces this one.
  void keepAcrossLoads(Object& object);

  // Lookup. Names: the first active object with that name; a path "root/child/grandchild"
  // is followed from a root object. Tags: active objects only.
  Object* find(std::string_view nameOrPath) const;
  Object* findIncludingInactive(std::string_view nameOrPath) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findObjectsWithTag(std::string_view tag) const;
  std::vector<Object*> roots() const;
  std::size_t objectCount() const { return objects_.size(); }

  template <typename T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (!visible(*o, includeInactive)) continue;
      if (T* t = o->getComponent<T>(); t && (includeInactive || t->enabled())) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!visible(*o, includeInactive)) continue;
      for (T* t : o->getComponents<T>())
        if (includeInactive || t->enabled()) out.push_back(t);
    }
    return out;
  }

  // Used by the engine's frame function and scene manager.
  void runStarts();
  void runPhase(unsigned phase);
  void flushDestroyed();
  void runDelayedDestroys(double now);
  void beginBuilding(int sceneHandle);
  void finishBuilding();
  void wakeScene(int sceneHandle);
  void unloadAllBut(int keepSceneHandle);
  int currentSceneHandle() const { return sceneHandle_; }

 private:
  friend class Object;
  friend class Component;

  bool visible(const Object& o, bool includeInactive) const;
  void refresh(Component& c);
  void wake(Object& root);
  void destroyNow(Object& object);
  void destroyComponentNow(Component& c);
  Object* findPath(std::string_view path, bool includeInactive) const;

  Engine* engine_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<std::shared_ptr<Lifeline>> startQueue_;
  std::vector<Component*> phaseLists_[4];
  std::vector<ObjectRef> destroyQueue_;
  std::vector<std::pair<double, ObjectRef>> delayedDestroys_;  // a min-heap on game time
  std::vector<std::shared_ptr<Lifeline>> componentDestroyQueue_;
  bool building_ = false;
  int buildingHandle_ = 0;
  int sceneHandle_ = 0;
  bool listsDirty_ = false;
};

}  // namespace engine
