/*
 * Turns registered callbacks into one visible flag per renderer. visibilityStep drops dead
 * entries, gathers the frusta, tests the bounds and only then sends notices; isVisible just reads
 * the stored flag.
 */
#include "engine/render/Visibility.h"

#include <algorithm>

#include "engine/core/ObjectNotice.h"

namespace engine {

void Visibility::addCamera(Component& camera, ViewSource view) {
  removeCamera(camera);
  cameras_.push_back({camera.lifeline(), std::move(view)});
}

void Visibility::removeCamera(const Component& camera) {
  std::erase_if(cameras_, [&](const CameraEntry& e) { return e.life->component == &camera; });
}

void Visibility::addRenderer(Component& renderer, BoundsSource bounds) {
  removeRenderer(renderer);
  // Registering again starts over as unseen, so the renderer must be seen once more before it can
  // get a notice.
  renderers_.push_back({renderer.lifeline(), std::move(bounds), false});
}

void Visibility::removeRenderer(const Component& renderer) {
  std::erase_if(renderers_, [&](const RendererEntry& e) { return e.life->component == &renderer; });
}

bool Visibility::isVisible(const Component& renderer) const {
  for (const RendererEntry& e : renderers_)
    if (e.life->component == &renderer) return e.visible;
  return false;
}

void Visibility::visibilityStep() {
  // The loops below dereference life->component unchecked, so entries of destroyed components must
  // go first.
  std::erase_if(cameras_, [](const CameraEntry& e) { return e.life->component == nullptr; });
  std::erase_if(renderers_, [](const RendererEntry& e) { return e.life->component == nullptr; });

  views_.clear();
  for (const CameraEntry& e : cameras_) {
    if (!e.life->component->isActiveAndEnabled()) continue;
    ViewFrustum f;
    if (e.view && e.view(f)) views_.push_back(f);
  }
  views_.insert(views_.end(), submitted_.begin(), submitted_.end());
  submitted_.clear();
  // Flags keep their old values here, so a renderer seen before the gap can still get its notice
  // afterwards.
  if (views_.empty()) return;

  // Holds lifelines, not component pointers, so one destroyed by an earlier handler reads as null.
  // Calling handlers after the loop also lets them add or remove renderers without breaking the
  // iteration.
  std::vector<std::shared_ptr<Lifeline>> leaving;
  for (RendererEntry& e : renderers_) {
    Component& r = *e.life->component;
    if (!r.isActiveAndEnabled()) {
      e.visible = false;
      continue;
    }
    Bounds b;
    bool seen = false;
    if (e.bounds && e.bounds(b)) {
      const int layer = r.object().layer();
      seen = std::any_of(views_.begin(), views_.end(),
                         [&](const ViewFrustum& v) { return v.seesLayer(layer) && v.intersects(b); });
    }
    // Only the change from seen to unseen queues a notice: true then false queues one, false then
    // false none.
    if (e.visible && !seen) leaving.push_back(e.life);
    e.visible = seen;
  }

  // Handlers may destroy their objects or others on the list; each is checked before its call.
  for (const auto& life : leaving) {
    Component* r = life->component;
    if (!r || r->object().isDestroyed()) continue;
    detail::notifyComponents(r->object(), "onBecameInvisible", [](Component& c) { c.onBecameInvisible(); });
  }
}

}  // namespace engine
