/*
 * Registers the input record's fields by name and looks the record up for the components that
 * share it.
 */
#include "bicycle/controlHub.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace bicycle {

void controlHub::reflect(engine::Reflector<controlHub>& r) {
  r.field("Vertical", &controlHub::Vertical)
      .field("Horizontal", &controlHub::Horizontal)
      .field("VerticalMassShift", &controlHub::VerticalMassShift)
      .field("HorizontalMassShift", &controlHub::HorizontalMassShift)
      .field("ESPMode", &controlHub::ESPMode)
      .field("rearBrakeOn", &controlHub::rearBrakeOn)
      .field("restartBike", &controlHub::restartBike)
      .field("fullRestartBike", &controlHub::fullRestartBike)
      .field("reverse", &controlHub::reverse);
}

// Null covers both a missing object and an object without the component. Callers keep the result
// from `awake` or `start`, so they must test it before use and will not notice a record added
// later.
controlHub* controlHub::find(engine::World& world, std::string_view who) {
  engine::Object* scenario = world.find(kObjectName);
  controlHub* hub = scenario ? scenario->getComponent<controlHub>() : nullptr;
  if (!hub)
    engine::Log::warning("{}: no \"{}\" with a controlHub in the scene; it reads no input", who, kObjectName);
  return hub;
}

}  // namespace bicycle
