#pragma once
// The traffic the bicycle rides among: cars in several paints, a van, a truck and a bus. Each
// faces +z with its root on the ground at the middle of its length; the wheels are children
// named "Wheel…" that spin about their own x axis. Lamps are glowing paint, not lights: a road
// full of traffic would use up the renderer's few lamps.

#include <string>
#include <vector>

#include "content/models/ArtKit.h"
#include "engine/core/World.h"

namespace content {

enum class VehicleKind { Car, Hatchback, Taxi, Van, Truck, Bus };

struct VehicleLook {
  std::string name = "Car";
  VehicleKind kind = VehicleKind::Car;
  engine::Color body = colors::red;
  engine::Color trim = colors::white;  // stripes, the truck's cargo box, the bus's roof
};

VehicleLook redCarLook();
VehicleLook blueCarLook();
VehicleLook yellowTaxiLook();
VehicleLook vanLook();
VehicleLook truckLook();
VehicleLook busLook();
std::vector<VehicleLook> trafficLooks();
// Trucks and buses: the ride lets only one of them on the road at a time.
bool isHeavy(VehicleKind kind);

struct VehicleModel {
  engine::Object* root = nullptr;
  engine::Object* body = nullptr;
  std::vector<engine::Object*> wheels;  // "WheelFL", "WheelFR", … front to back
  engine::Vec3 size{0.0f};              // metres: width, height, length (collider)
  engine::Vec3 centre{0.0f};            // metres: the box's centre in the root's space
  float wheelRadius = 0.0f;             // metres
  bool heavy = false;
};

VehicleModel buildVehicle(engine::World& world, ArtKit& kit, const VehicleLook& look,
                          engine::Transform* parent = nullptr);

}  // namespace content
