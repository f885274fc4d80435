#pragma once
// Shows its objects only outside the follow camera's handlebar view: there the bicycle's own
// dials are the speed display, and the interface's speed box and needle would cover them.
// Reads `BIKECamera.Static`; with no follow camera the objects stay shown.

#include <vector>

#include "engine/core/Component.h"

namespace ride {

class OuterViewOnly : public engine::Component {
 public:
  std::vector<engine::ObjectRef> objects;  // shown outside the handlebar view, hidden in it

  void lateUpdate() override;
  static void reflect(engine::Reflector<OuterViewOnly>& r);
};

}  // namespace ride
