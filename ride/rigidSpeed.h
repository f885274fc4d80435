#pragma once
// Points a needle by the vertical speed of its object's rigid body.

#include "engine/core/Component.h"

namespace ride {

class rigidSpeed : public engine::Component {
 public:
  engine::ObjectRef needle;
  void update() override;

  static void reflect(engine::Reflector<rigidSpeed>& r);
};

}  // namespace ride
