#pragma once
// The turntable of one showroom bicycle: each frame it turns by (x, y, z) × speed × frame time
// degrees, so y = 1 spins it about the vertical axis and y = 0 holds it still. It remembers
// where the scene put it, so the main menu can stand every bicycle back in its place.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace menus {

class MainMenuGarage;

class VehicleController : public engine::Component {
 public:
  float speed = 50.0f;  // degrees per second at weight 1
  float angle = 90.0f;  // degrees about y that ResetFun turns it to
  float x = 0.0f;       // rotation axis weights, 0..1
  float y = 1.0f;
  float z = 0.0f;
  engine::Vec3 CarPosition{};                             // world position at start, metres
  engine::Quat CarRotation = engine::identityRotation();  // world rotation at start

  // Showroom dressing no behaviour reads.
  engine::ObjectRef CarMaterial;
  int matIndex = 0;
  engine::Color DefaultCarColor = engine::Color::white();
  engine::ObjectRef NumPlateTextFront;
  engine::ObjectRef NumPlateTextBack;
  engine::Ref<MainMenuGarage> mmg;
  int CarId = 0;

  void awake() override;
  void update() override;
  void ResetFun();

  static void reflect(engine::Reflector<VehicleController>& r);
};

}  // namespace menus
