#pragma once
// Makes the see-through parts of an image button ignore touches: pixels under half opacity
// let the pointer through, whatever `MinimumThreshold` holds.

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace interface {

class ImageAlphaHitThreshold : public engine::Component {
 public:
  engine::Ref<engine::Image> theButton;  // the image on this object
  float MinimumThreshold = 0.0f;         // kept for the scene data; 0.5 is used

  void start() override;

  static void reflect(engine::Reflector<ImageAlphaHitThreshold>& r);
};

}  // namespace interface
