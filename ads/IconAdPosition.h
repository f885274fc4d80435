#pragma once
// Puts the cross-promotion icon where the scene wants it: at start it takes the local position
// of the scene object named "IconAdPosition", when the scene has one.

#include "engine/core/Component.h"

namespace ads {

class IconAdPosition : public engine::Component {
 public:
  void start() override;
};

}  // namespace ads
