/*
 * Turns a showroom bicycle a little each frame and records its starting place on waking. Other
 * code steers it through the public axis weights, as the bicycle list does when it sets y to 1 on
 * the model it shows.
 */
#include "menus/VehicleController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "menus/MainMenuGarage.h"

namespace menus {

void VehicleController::reflect(engine::Reflector<VehicleController>& r) {
  r.field("CarMaterial", &VehicleController::CarMaterial)
      .field("matIndex", &VehicleController::matIndex)
      .field("DefaultCarColor", &VehicleController::DefaultCarColor)
      .field("NumPlateTextFront", &VehicleController::NumPlateTextFront)
      .field("NumPlateTextBack", &VehicleController::NumPlateTextBack)
      .field("mmg", &VehicleController::mmg)
      .field("speed", &VehicleController::speed)
      .field("angle", &VehicleController::angle)
      .field("x", &VehicleController::x)
      .field("y", &VehicleController::y)
      .field("z", &VehicleController::z)
      .field("CarPosition", &VehicleController::CarPosition)
      .field("CarRotation", &VehicleController::CarRotation)
      .field("CarId", &VehicleController::CarId)
      .operation("ResetFun", &VehicleController::ResetFun);
}

// Recorded on waking rather than at the first frame, so a panel change made before the
// showroom's first frame still finds the bicycle's place.
void VehicleController::awake() {
  CarPosition = transform().position();
  CarRotation = transform().rotation();
}

// Scaling by frame time keeps the turn rate independent of the frame rate: at speed 50 with y = 1,
// a 0.02 s frame turns it 1 degree.
void VehicleController::update() { transform().rotate(engine::Vec3{x, y, z} * (speed * time().deltaTime)); }

// Sets absolute angles, discarding the turn built up so far. The axis weights stay as they are, so
// update goes on turning from here unless they are zero.
void VehicleController::ResetFun() { transform().setEulerAngles({270.0f, angle, 0.0f}); }

}  // namespace menus
