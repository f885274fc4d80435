/*
 * Places the camera each frame from the followed object's z and a sideways position read once in
 * InitNav(), so later sideways moves do not shift the map.
 */
#include "ride/NavigationCameraControl.h"

#include "engine/core/Object.h"

namespace ride {

void NavigationCameraControl::reflect(engine::Reflector<NavigationCameraControl>& r) {
  r.field("busTrans", &NavigationCameraControl::busTrans)
      .field("camHeight", &NavigationCameraControl::camHeight)
      .field("camZth", &NavigationCameraControl::camZth)
      .field("camXth", &NavigationCameraControl::camXth)
      .operation("InitNav", &NavigationCameraControl::InitNav);
}

void NavigationCameraControl::InitNav(engine::Object* bt) {
  busTrans = bt;
  // A null target keeps the old sideways position, and update() then leaves the camera where it
  // is.
  if (bt) camXth = bt->transform().position().x;
}

void NavigationCameraControl::update() {
  if (!busTrans) return;
  transform().setPosition({camXth, camHeight, busTrans->transform().position().z + camZth});
}

}  // namespace ride
