#pragma once
// Removes its object as soon as the object stops being seen by every camera.

#include "engine/core/Component.h"

namespace ride {

class Destroyer : public engine::Component {
 public:
  void onBecameInvisible() override;
};

}  // namespace ride
