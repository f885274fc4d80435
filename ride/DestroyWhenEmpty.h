#pragma once
// Removes its object once every child is gone: the empty holder of a coin group whose coins were
// all collected or left behind.

#include "engine/core/Component.h"

namespace ride {

class DestroyWhenEmpty : public engine::Component {
 public:
  void lateUpdate() override;
};

}  // namespace ride
