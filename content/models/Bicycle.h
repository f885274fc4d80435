#pragma once
// The player's bicycles: a road bike, a mountain bike and a city bike with a basket, each with
// its rider. The builder makes the visual model and the named parts the ride drives; the ride's
// own components (controller, rigid body, collider) are added by the bicycle templates.
//
// Object tree (names as the ride looks them up):
//   <look name>                      the root, on the ground between the wheels, facing +z
//     HandlebarView                  FIRST child, inactive: shown only in the handlebar view
//       InnerRain, InnerSnow         its children 0 and 1: the weather's effects, hidden
//       HandlebarCamera              the handlebar view's camera, blind to the rider's layer
//       NavigationPhone, Bell, Mirror
//     BackAnchor                     the whole visual model; the fall turns this one
//       Frame, Rider, BackWheel, Padal, BreakLights, Siren, Effect (inactive: nitrous flame)
//       Steering                     the handlebar; turns about its local y
//         FrontWheel, HeadLights, LeftIndicator, RightIndicator, Dashboard
//           Dashboard/SpeedGadge, Dashboard/RpmGadge  needles turning about their local z
//           Dashboard/SpeedText      where the speed read-out goes
// Wheels spin about their local x axis, the crank ("Padal") too.

#include <string>
#include <vector>

#include "content/models/ArtKit.h"
#include "engine/core/World.h"

namespace content {

// The rider figure's layer: the handlebar camera leaves it out, as the rider's own body
// would otherwise fill the view.
inline constexpr int kRiderLayer = 8;

enum class BicycleStyle { Road, Mountain, City };

struct BicycleLook {
  std::string name = "RoadBike";
  BicycleStyle style = BicycleStyle::Road;
  engine::Color frame = colors::red;
  engine::Color accent = colors::white;  // fork, saddle stripe, rims' tape
  engine::Color jersey = colors::yellow;
  engine::Color trousers = colors::navy;
  engine::Color helmet = colors::white;
  float wheelRadius = 0.34f;  // metres, to the outside of the tyre
  float wheelbase = 1.0f;     // metres between the axles
};

BicycleLook roadBikeLook();
BicycleLook mountainBikeLook();
BicycleLook cityBikeLook();
// The garage's order: road, mountain, city.
std::vector<BicycleLook> bicycleLooks();

struct BicycleModel {
  engine::Object* root = nullptr;
  engine::Object* handlebarView = nullptr;
  engine::Object* handlebarCamera = nullptr;
  engine::Object* rain = nullptr;  // "InnerRain"
  engine::Object* snow = nullptr;  // "InnerSnow"
  engine::Object* backAnchor = nullptr;
  engine::Object* frontWheel = nullptr;
  engine::Object* backWheel = nullptr;
  engine::Object* pedal = nullptr;  // "Padal", the crank
  engine::Object* steering = nullptr;
  engine::Object* headLights = nullptr;
  engine::Object* breakLights = nullptr;
  engine::Object* leftIndicator = nullptr;
  engine::Object* rightIndicator = nullptr;
  engine::Object* siren = nullptr;
  engine::Object* speedGauge = nullptr;  // "SpeedGadge"
  engine::Object* rpmGauge = nullptr;    // "RpmGadge"
  engine::Object* speedText = nullptr;   // empty anchor on the dashboard for the 3D read-out
  engine::Object* effect = nullptr;      // "Effect", inactive until nitrous burns
  engine::Object* rider = nullptr;
  engine::Vec3 size{0.0f};          // metres: a box around bicycle and rider (collider)
  engine::Vec3 centre{0.0f};        // metres: that box's centre, in the root's space
  engine::Vec3 handlebarEye{0.0f};  // metres: the handlebar camera's place in the root's space
};

BicycleModel buildBicycle(engine::World& world, ArtKit& kit, const BicycleLook& look,
                          engine::Transform* parent = nullptr);

}  // namespace content
