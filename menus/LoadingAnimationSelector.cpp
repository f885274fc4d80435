/*
 * Shows one tagged child, chosen by index, and hides the others, working from a list gathered
 * afresh each frame. Finalizing uses the same walk over the children and destroys those that were
 * not chosen.
 */
#include "menus/LoadingAnimationSelector.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace menus {

void LoadingAnimationSelector::reflect(engine::Reflector<LoadingAnimationSelector>& r) {
  r.field("names", &LoadingAnimationSelector::names)
      .field("LoadedAnimationIndex", &LoadingAnimationSelector::LoadedAnimationIndex)
      .operation("FinalizeLoadingAnimation", &LoadingAnimationSelector::FinalizeLoadingAnimation);
}

std::vector<engine::Object*> LoadingAnimationSelector::icons() const {
  std::vector<engine::Object*> out;
  for (engine::Transform* child : transform().children()) {
    engine::Object& o = child->object();
    // The index counts tagged, living children only: if the first child has no tag, index 0 means
    // the second child.
    if (!o.isDestroyed() && o.compareTag(kIconTag)) out.push_back(&o);
  }
  return out;
}

void LoadingAnimationSelector::update() {
  const std::vector<engine::Object*> found = icons();
  // Cleared each frame so that the names match the present children; otherwise the list would grow
  // by a full set per frame.
  names.clear();
  for (std::size_t i = 0; i < found.size(); ++i) {
    names.push_back(found[i]->name());
    found[i]->setActive(static_cast<int>(i) == LoadedAnimationIndex);
  }
  if (found.size() > 1) engine::Log::error("Havent Finalized Loading Screen Animation Yet !!");
}

void LoadingAnimationSelector::FinalizeLoadingAnimation() {
  // Collected before anything is destroyed, so the child list is not being walked while objects
  // are removed.
  const std::vector<engine::Object*> found = icons();
  for (std::size_t i = 0; i < found.size(); ++i)
    if (static_cast<int>(i) != LoadedAnimationIndex) world().destroy(*found[i]);
}

}  // namespace menus
