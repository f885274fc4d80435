#pragma once
// The map-view camera: it hangs at a fixed height above the bicycle's starting lane and follows
// it along the road.

#include "engine/core/Component.h"

namespace ride {

class NavigationCameraControl : public engine::Component {
 public:
  engine::ObjectRef busTrans;  // the followed bicycle
  float camHeight = 60.0f;     // metres above the road
  float camZth = 20.0f;        // metres ahead of the bicycle
  float camXth = 0.0f;         // sideways position, taken from the bicycle at the start

  void update() override;
  void InitNav(engine::Object* bt);

  static void reflect(engine::Reflector<NavigationCameraControl>& r);
};

}  // namespace ride
