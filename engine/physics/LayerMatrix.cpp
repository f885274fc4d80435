// The layer collision matrix: which layers' colliders pass through each other unnoticed. The
// broad phase asks it before it makes a pair, so ignored pairs never reach the exact tests.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsScene.h"

namespace engine::detail {

namespace {

bool validLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

void PhysicsScene::installLayerFilter() {
  layerMeets_.fill(~0u);
  layerFilter_ = std::make_unique<LayerFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(layerFilter_.get());
}

void PhysicsScene::removeLayerFilter() { world_->getPairCache()->setOverlapFilterCallback(nullptr); }

PhysicsScene::LayerSet PhysicsScene::layersOf(const Object& object) const {
  const int layer = object.layer();
  // Layers outside the matrix meet everything.
  if (!validLayer(layer)) return {~0u, ~0u};
  return {1u << layer, layerMeets_[static_cast<std::size_t>(layer)]};
}

PhysicsScene::LayerSet PhysicsScene::layersOf(const btCollisionObject* o) const {
  if (o->getUserIndex() == kKindCollider)
    return layersOf(*static_cast<const ColliderRecord*>(o->getUserPointer())->holder);
  if (o->getUserIndex() != kKindBody) return {~0u, ~0u};
  const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
  if (b->solids.empty()) return layersOf(b->owner->object());
  LayerSet all{0u, 0u};
  for (const ColliderRecord* c : b->solids) {
    const LayerSet one = layersOf(*c->holder);
    all.layers |= one.layers;
    all.meets |= one.meets;
  }
  return all;
}

bool PhysicsScene::objectsMeet(const btCollisionObject* a, const btCollisionObject* b) const {
  if (!anyLayerIgnored_) return true;
  const LayerSet x = layersOf(a), y = layersOf(b);
  return (x.layers & y.meets) && (y.layers & x.meets);
}

bool PhysicsScene::collidersMeet(const ColliderRecord& a, const ColliderRecord& b) const {
  if (!anyLayerIgnored_) return true;
  const LayerSet x = layersOf(*a.holder), y = layersOf(*b.holder);
  return (x.layers & y.meets) && (y.layers & x.meets);
}

bool PhysicsScene::layerCollisionIgnored(int a, int b) const {
  if (!validLayer(a) || !validLayer(b)) return false;
  return !(layerMeets_[static_cast<std::size_t>(a)] & (1u << b));
}

void PhysicsScene::ignoreLayerCollision(int a, int b, bool ignore) {
  if (!validLayer(a) || !validLayer(b)) {
    Log::error("Physics: layers {} and {} are not both within 0..31; the layer matrix stays as it is", a, b);
    return;
  }
  if (layerCollisionIgnored(a, b) == ignore) return;
  auto set = [&](int row, int column) {
    auto& bits = layerMeets_[static_cast<std::size_t>(row)];
    bits = ignore ? bits & ~(1u << column) : bits | (1u << column);
  };
  set(a, b);
  set(b, a);
  anyLayerIgnored_ =
      std::any_of(layerMeets_.begin(), layerMeets_.end(), [](std::uint32_t m) { return m != ~0u; });
  if (ignore)
    dropIgnoredPairs();
  else
    refindPairs();
}

void PhysicsScene::dropIgnoredPairs() {
  // Pairs that may no longer meet leave the broad phase now; their notices end at the next step.
  struct Drop : btOverlapCallback {
    const PhysicsScene& scene;
    explicit Drop(const PhysicsScene& s) : scene(s) {}
    bool processOverlap(btBroadphasePair& pair) override {
      return !scene.objectsMeet(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    }
  } drop(*this);
  world_->getPairCache()->processAllOverlappingPairs(&drop, dispatcher_.get());
}

void PhysicsScene::refindPairs() {
  // The broad phase makes pairs only for boxes that move: ask it again for every object, so pairs
  // of layers that meet again form without waiting for a move.
  auto& dbvt = static_cast<btDbvtBroadphase&>(*broadphase_);
  btCollisionObjectArray& all = world_->getCollisionObjectArray();
  for (int i = 0; i < all.size(); ++i) {
    btBroadphaseProxy* proxy = all[i]->getBroadphaseHandle();
    if (proxy) dbvt.setAabbForceUpdate(proxy, proxy->m_aabbMin, proxy->m_aabbMax, dispatcher_.get());
  }
}

}  // namespace engine::detail
