/*
 * Owns the scene objects and drives their components through their hooks, catching errors per hook
 * call. refresh takes a component through awake and onEnable and queues its start; runStarts then
 * enters it in the phase lists that runPhase walks. destroy only queues; flushDestroyed runs the
 * last hooks and then frees memory, so pointers stay usable until that sweep. Objects built with a
 * scene or copied by instantiate stay dormant, without hooks, until wake reaches them. The
 * engine's timers and sequences must outlive the world, since teardown calls both.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr unsigned kPhases[4] = {kPhaseUpdate, kPhaseFixedUpdate, kPhaseLateUpdate, kPhaseGui};

int phaseSlot(unsigned phase) {
  for (int i = 0; i < 4; ++i)
    if (kPhases[i] == phase) return i;
  return 0;
}

// An error inside one component's hook ends that call only; the frame goes on.
template <typename F>
void guarded(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::error("{}.{} on \"{}\" failed: {}", c.type().name, hook, c.object().name(), e.what());
  } catch (...) {
    Log::error("{}.{} on \"{}\" failed", c.type().name, hook, c.object().name());
  }
}

}  // namespace

World::World(Engine& engine) : engine_(&engine) {}

World::~World() {
  // Tear down as a scene unload would, so every component hears onDisable and onDestroy.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    // A hook may create objects and grow objects_, so the loop uses an index and reads the size
    // anew; the Object itself stays put behind its unique_ptr.
    Object& o = *objects_[i];
    if (!o.transform().parent() && o.life_->object) destroyNow(o);
  }
  listsDirty_ = true;
  flushDestroyed();
}

Object& World::createObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& o = *objects_.back();
  o.sceneHandle_ = building_ ? buildingHandle_ : sceneHandle_;
  o.dormant_ = building_;
  if (parent) o.transform().setParent(parent, false);
  if (parent && !building_ && parent->object().dormant_) o.dormant_ = true;
  return o;
}

void World::refresh(Component& c) {
  Object& o = *c.owner_;
  if (c.destroyed_ || o.dormant_) return;
  if (o.activeInHierarchy_ && !c.awoken_) {
    c.awoken_ = true;
    guarded(c, "awake", [&] { c.awake(); });
  }
  // Worked out after awake, which may have disabled the component or its object.
  const bool want = o.activeInHierarchy_ && c.enabled_ && c.awoken_ && !c.destroyed_;
  if (want && !c.live_) {
    // Set before the hook, so a nested refresh from inside onEnable does not call it twice.
    c.live_ = true;
    guarded(c, "onEnable", [&] { c.onEnable(); });
    // startQueued_ keeps a component that is switched off and on before its start from being
    // queued twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(c.life_);
    }
  } else if (!want && c.live_) {
    c.live_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
  }
}

void World::wake(Object& root) {
  // The tree is gathered first because hooks may change the hierarchy. All its objects stop being
  // dormant before the first awake, so that hook can already find the others.
  std::vector<Object*> tree;
  root.visit(true, [&](Object& o) {
    tree.push_back(&o);
    return true;
  });
  for (Object* o : tree) o->dormant_ = false;
  for (Object* o : tree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) refresh(*o->components_[i]);
  }
}

void World::runStarts() {
  // Components enabled during this pass start next frame, as they would have been added then.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (const auto& life : queue) {
    Component* c = life->component;
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->live_) continue;  // disabled before it started: starts when enabled
    c->started_ = true;
    guarded(*c, "start", [&] { c->start(); });
    // started_ lets this happen once, so a component is listed once per phase and stays listed
    // while disabled; runPhase skips it by live_.
    for (int i = 0; i < 4; ++i)
      if (c->type_->phases & kPhases[i]) phaseLists_[i].push_back(c);
  }
}

void World::runPhase(unsigned phase) {
  auto& list = phaseLists_[phaseSlot(phase)];
  // Components that start during this pass join the list next frame: iterate over today's size.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // Components disabled or destroyed earlier in this pass are skipped here; their memory still
    // exists because only flushDestroyed sweeps. That sweep must not run inside this loop, for it
    // would shorten the list below count.
    if (!c->live_) continue;
    try {
      switch (phase) {
        case kPhaseUpdate: c->update(); break;
        case kPhaseFixedUpdate: c->fixedUpdate(); break;
        case kPhaseLateUpdate: c->lateUpdate(); break;
        case kPhaseGui: c->onGUI(); break;
        default: break;
      }
    } catch (const std::exception& e) {
      Log::error("{} on \"{}\" failed: {}", c->type().name, c->object().name(), e.what());
    } catch (...) {
      Log::error("{} on \"{}\" failed", c->type().name, c->object().name());
    }
  }
}

void World::destroy(Object& object, float delay) {
  if (delay > 0.0f) {
    // A delayed object is not marked yet, so lookups still find it until its time comes. The
    // comparison is reversed to keep the earliest time at the front, and runDelayedDestroys must
    // use the same one.
    delayedDestroys_.emplace_back(engine_->clock() + delay, ObjectRef(object));
    std::push_heap(delayedDestroys_.begin(), delayedDestroys_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
    return;
  }
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyQueue_.emplace_back(object);
}

void World::destroy(Component& component) {
  if (component.destroyed_) return;
  // A component may be queued twice; the second entry finds a null lifeline in flushDestroyed and
  // does nothing.
  componentDestroyQueue_.push_back(component.life_);
}

void World::runDelayedDestroys(double now) {
  auto later = [](const auto& a, const auto& b) { return a.first > b.first; };
  while (!delayedDestroys_.empty() && delayedDestroys_.front().first <= now + TimerQueue::kDueSlack) {
    std::pop_heap(delayedDestroys_.begin(), delayedDestroys_.end(), later);
    ObjectRef ref = std::move(delayedDestroys_.back().second);
    delayedDestroys_.pop_back();
    if (Object* o = ref.get()) destroy(*o);
  }
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.live_) {
    c.live_ = false;
    guarded(c, "onDisable", [&] { c.onDisable(); });
  }
  if (c.awoken_) guarded(c, "onDestroy", [&] { c.onDestroy(); });
  c.destroyed_ = true;
  // Comes after the hooks, so calls that they schedule are cancelled too.
  engine_->timers().cancelAll(c);
  engine_->sequences().stopAll(c);
  c.life_->component = nullptr;
  listsDirty_ = true;
}

void World::destroyNow(Object& root) {
  std::vector<Object*> tree;
  root.visit(true, [&](Object& o) {
    tree.push_back(&o);
    return true;
  });
  for (Object* o : tree) {
    o->destroyQueued_ = true;
    for (std::size_t i = 0; i < o->components_.size(); ++i) destroyComponentNow(*o->components_[i]);
  }
  // Takes the tree off a surviving parent, whose child list would otherwise keep a pointer to
  // freed memory.
  root.transform().setParent(nullptr, true);
  // Lifelines go null only after the hooks of the whole tree have run, so handlers can still reach
  // its other objects by reference.
  for (Object* o : tree) o->life_->object = nullptr;
  listsDirty_ = true;
}

void World::flushDestroyed() {
  // onDestroy handlers may destroy more; a few rounds settle it.
  for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    // The queue is moved out because hooks append to it; new entries wait for the next round, and
    // what is left after 16 rounds waits for the next call.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (const auto& life : components)
      if (life->component) destroyComponentNow(*life->component);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (const ObjectRef& ref : objects)
      if (Object* o = ref.get()) destroyNow(*o);
  }
  if (!listsDirty_) return;
  listsDirty_ = false;
  // The phase lists hold bare pointers and this test reads the component behind each, so they must
  // be swept before the components are freed below.
  for (auto& list : phaseLists_) std::erase_if(list, [](Component* c) { return c->destroyed_; });
  for (auto& o : objects_) {
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->life_->object == nullptr; });
}

void World::keepAcrossLoads(Object& object) {
  // unloadAllBut judges roots and takes whole trees, so keeping any child keeps everything under
  // its root.
  Object& root = object.transform().root().object();
  root.keptAcrossLoads_ = true;
  root.visit(true, [](Object& o) {
    o.sceneHandle_ = 0;
    return true;
  });
}

bool World::visible(const Object& o, bool includeInactive) const {
  if (o.destroyQueued_) return false;
  if (o.dormant_ && !building_) return false;  // a scene still loading is not there yet
  return includeInactive || o.activeInHierarchy_;
}

Object* World::findPath(std::string_view path, bool includeInactive) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (const auto& o : objects_) {
    if (o->transform().parent() || o->name() != first || !visible(*o, true)) continue;
    Transform* t = o->transform().find(rest);
    if (t && visible(t->object(), includeInactive)) return &t->object();
  }
  return nullptr;
}

Object* World::find(std::string_view nameOrPath) const {
  // A path starts at a root, while a plain name matches an object at any depth, the earliest
  // created first.
  if (nameOrPath.find('/') != std::string_view::npos) return findPath(nameOrPath, false);
  for (const auto& o : objects_)
    if (o->name() == nameOrPath && visible(*o, false)) return o.get();
  return nullptr;
}

Object* World::findIncludingInactive(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) return findPath(nameOrPath, true);
  for (const auto& o : objects_)
    if (o->name() == nameOrPath && visible(*o, true)) return o.get();
  return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag() == tag && visible(*o, false)) return o.get();
  return nullptr;
}

std::vector<Object*> World::findObjectsWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (o->tag() == tag && visible(*o, false)) out.push_back(o.get());
  return out;
}

std::vector<Object*> World::roots() const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (!o->transform().parent() && visible(*o, true)) out.push_back(o.get());
  return out;
}

Object* World::instantiate(Object& source, Transform* parent) {
  return instantiate(source, source.transform().position(), source.transform().rotation(), parent);
}

Object* World::instantiate(Object& source, const Vec3& position, const Quat& rotation, Transform* parent) {
  std::unordered_map<const Lifeline*, std::shared_ptr<Lifeline>> copies;
  std::vector<std::pair<Component*, const Component*>> copiedComponents;

  // 1. The tree of objects, asleep until every copy and reference is in place.
  Object* root = nullptr;
  // The copy is not attached to parent yet, so copying an object under itself does not feed the
  // new tree back into the children being walked.
  auto copyTree = [&](auto&& self, Object& from, Transform* under) -> Object* {
    objects_.push_back(std::make_unique<Object>(*this, from.name()));
    Object& to = *objects_.back();
    to.sceneHandle_ = building_ ? buildingHandle_ : sceneHandle_;
    to.dormant_ = true;
    to.tag_ = from.tag_;
    to.layer_ = from.layer_;
    to.activeSelf_ = from.activeSelf_;
    if (under) to.transform().setParent(under, false);
    to.activeInHierarchy_ = to.activeSelf_ && (!under || under->object().activeInHierarchy_);
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    copies[from.life_.get()] = to.life_;
    for (const auto& c : from.components_) {
      if (c->destroyed_) continue;
      std::unique_ptr<Component> copy = c->type_->clone(*c);
      copy->enabled_ = c->enabled_;
      copy->owner_ = &to;
      copy->type_ = c->type_;
      copies[c->life_.get()] = copy->life_;
      copiedComponents.emplace_back(copy.get(), c.get());
      to.components_.push_back(std::move(copy));
    }
    for (Transform* child : from.transform().children()) self(self, child->object(), &to.transform());
    return &to;
  };
  root = copyTree(copyTree, source, nullptr);
  root->setName(source.name() + "(Clone)");

  // 2. References into the copied tree now point at the copies.
  const RefRemap remap = [&](const std::shared_ptr<Lifeline>& life) {
    // A reference to something outside the tree is not in the map and keeps its target; a null one
    // passes through the same way.
    auto it = copies.find(life.get());
    return it == copies.end() ? life : it->second;
  };
  for (auto& [copy, original] : copiedComponents)
    for (const FieldInfo& f : copy->type_->fields)
      if (f.remap) f.remap(*copy, remap);

  // 3. Placement, then wake the copy as a whole.
  if (parent) root->transform().setParent(parent, false);
  // World placement is set after parenting and before waking, so awake sees the final place. Scale
  // stays the local one copied from the source.
  root->transform().setPositionAndRotation(position, rotation);
  // In a scene still being built, or under a sleeping parent, the copy sleeps on until that scene
  // or parent is woken.
  if (!building_ && !(parent && parent->object().dormant_)) wake(*root);
  return root;
}

void World::beginBuilding(int sceneHandle) {
  // Only the scene manager builds, one scene at a time: a scene builder that loads another
  // scene while it runs would mix the two scenes' objects.
  GAME_ASSERT(!building_, "a scene is being built while another one is still building");
  building_ = true;
  buildingHandle_ = sceneHandle;
}

void World::finishBuilding() {
  GAME_ASSERT(building_, "finishBuilding without beginBuilding");
  building_ = false;
}

void World::wakeScene(int sceneHandle) {
  // Set first so that objects created by awake hooks belong to this scene.
  sceneHandle_ = sceneHandle;
  std::vector<Object*> rootsOfScene;
  for (const auto& o : objects_)
    if (o->sceneHandle_ == sceneHandle && !o->transform().parent()) rootsOfScene.push_back(o.get());
  for (Object* r : rootsOfScene) wake(*r);
}

void World::unloadAllBut(int keepSceneHandle) {
  std::vector<Object*> doomed;
  for (const auto& o : objects_) {
    if (o->transform().parent() || o->keptAcrossLoads_ || o->sceneHandle_ == keepSceneHandle) continue;
    if (o->life_->object) doomed.push_back(o.get());
  }
  for (Object* o : doomed) destroyNow(*o);
  listsDirty_ = true;
  // Frees memory at once, so no phase or other walk over the objects may be in progress.
  flushDestroyed();
  // Delayed removals of objects that no longer exist drop out as their refs read null.
}

}  // namespace engine
