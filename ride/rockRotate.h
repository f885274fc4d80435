#pragma once
// Turns its object to a random heading in steps of 10 degrees, then removes itself.

#include "engine/core/Component.h"

namespace ride {

class rockRotate : public engine::Component {
 public:
  void start() override;
};

}  // namespace ride
