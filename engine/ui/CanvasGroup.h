#pragma once
// A group of interface elements faded and switched together: everything below its object
// draws with `alpha` (multiplied with the groups above), takes no pointer when `blocksRaycasts`
// is off (the pointer reaches what lies behind), and no control in it reacts when
// `interactable` is off. `ignoreParentGroups` starts afresh from this group.

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;  // 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void reflect(Reflector<CanvasGroup>& r) {
    r.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  }
};

}  // namespace engine
