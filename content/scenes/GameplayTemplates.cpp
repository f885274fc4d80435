// The ride's object templates: bicycles, traffic, coin groups, pick-ups and far scenery. Each is
// a model from the art kit with the ride's components and their tuning.

#include <string>

#include "content/GameArt.h"
#include "content/models/Bicycle.h"
#include "content/models/Pickups.h"
#include "content/models/Roadside.h"
#include "content/models/Traffic.h"
#include "content/scenes/GameplayParts.h"
#include "content/scenes/RideLayers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/WorldText.h"
#include "ride/CloseCall.h"
#include "ride/DestroyWhenEmpty.h"
#include "ride/Destroyer.h"
#include "ride/JustOneHeavyVechileOnScene.h"
#include "ride/coinControl.h"
#include "ride/playerBIKEControl.h"
#include "ride/trafficCar.h"

namespace content {
namespace {

using engine::Vec3;

// How each garage bicycle rides.
struct BicycleTuning {
  float accelerationSpeed;    // speed units per second of throttle
  float deaccelerationSpeed;  // per second without it
  float turnSpeed;            // speed units to metres per second
  float tilt;                 // heading per metre per second sideways
  float wheelSpeed;           // degrees per second (negative: about the wheel's own x)
  float padalSpeed;           // degrees per second of the crank
};

constexpr BicycleTuning kBicycleTunings[] = {
    {.accelerationSpeed = 1.6f,
     .deaccelerationSpeed = -0.9f,
     .turnSpeed = 3.3f,
     .tilt = 3.0f,
     .wheelSpeed = -900.0f,
     .padalSpeed = 320.0f},  // road bike: quick and light
    {.accelerationSpeed = 1.25f,
     .deaccelerationSpeed = -0.7f,
     .turnSpeed = 3.0f,
     .tilt = 4.0f,
     .wheelSpeed = -760.0f,
     .padalSpeed = 380.0f},  // mountain bike: sure-footed
    {.accelerationSpeed = 1.0f,
     .deaccelerationSpeed = -0.55f,
     .turnSpeed = 2.8f,
     .tilt = 2.5f,
     .wheelSpeed = -680.0f,
     .padalSpeed = 260.0f},  // city bike: steady cruiser
};

constexpr float kSideLimit = 5.4f;  // metres either side of the centre line the bicycle may ride

engine::Object& bicycleTemplate(engine::World& world, GameArt& art, const BicycleLook& look,
                                const BicycleTuning& tuning, engine::Transform* parent) {
  BicycleModel m = buildBicycle(world, art.kit, look, parent);
  engine::Object& bike = *m.root;
  bike.setTag("Player");
  auto* body = bike.addComponent<engine::RigidBody>();
  body->setMass(85.0f);
  body->setUseGravity(false);  // the controller holds it on the road
  body->setFreezeRotation(true);
  auto* box = bike.addComponent<engine::BoxCollider>();
  box->setSize(m.size);
  box->setCenter(m.centre);

  // The model's handlebar view carries its own camera at the rider's eyes; it shows with the
  // view (the follow camera's mode 1).
  m.handlebarView->setActive(false);

  auto* control = bike.addComponent<ride::playerBIKEControl>();
  control->accelerationSpeed = tuning.accelerationSpeed;
  control->deaccelerationSpeed = tuning.deaccelerationSpeed;
  control->turnSpeed = tuning.turnSpeed;
  control->tilt = tuning.tilt;
  control->limits = {-kSideLimit, kSideLimit};
  control->Steeringlimits = {-22.0f, 22.0f};
  control->wheelObjs = {m.frontWheel->ref(), m.backWheel->ref()};
  control->wheelSpeed = tuning.wheelSpeed;
  control->isWheelxRot = true;
  control->Padal = m.pedal;
  control->padalSpeed = tuning.padalSpeed;
  control->isPadalxRot = true;
  control->Steering = m.steering;
  control->backAnchor = m.backAnchor;
  control->headLights = m.headLights;
  control->breakLights = m.breakLights;
  control->leftIndicator = m.leftIndicator;
  control->rightIndicator = m.rightIndicator;
  control->dashBoardSiren = m.siren;
  control->speedGadge = m.speedGauge;
  control->rpmGadge = m.rpmGauge;
  if (m.speedText) {
    auto* speed = m.speedText->addComponent<engine::WorldText>();
    speed->text = "0";
    speed->fontSize = 10;
    speed->characterSize = 0.05f;
    speed->anchor = engine::TextAnchor::MiddleCenter;
    speed->alignment = engine::TextAlignment::Center;
    control->dashBoradSpeed = speed;
  }
  return bike;
}

// Traffic draws its body on the root, so the root hears when it leaves every camera's view.
void drawBodyOnRoot(const VehicleModel& m) {
  auto* bodyRenderer = m.body->getComponent<engine::MeshRenderer>();
  if (!bodyRenderer) return;
  auto* own = m.root->addComponent<engine::MeshRenderer>(bodyRenderer->mesh, nullptr);
  own->materials = bodyRenderer->materials;
  bodyRenderer->setEnabled(false);
}

// Forward speed of each kind, metres per second: well below a bicycle at cruise (21 to 25 m/s),
// so the rider keeps overtaking; heavy vehicles slowest, taxis quickest. Among the light
// vehicles the spread is small: a quicker vehicle that catches a slower one in its lane takes
// both off the road, and at a tenth of a metre a second it closes no more than two metres in
// the twenty seconds the rider takes to reach them. The rare heavy vehicle is clearly slower.
float trafficSpeed(VehicleKind kind) {
  switch (kind) {
    case VehicleKind::Truck: return 7.6f;
    case VehicleKind::Bus: return 7.6f;
    case VehicleKind::Van: return 8.25f;
    case VehicleKind::Taxi: return 8.4f;
    default: return 8.3f;
  }
}

// The vehicle mix: mostly cars and one bus in twenty-six, so few placements are lost to
// the one-heavy-vehicle rule (a truck or bus placed while another is on the road goes at once;
// the one on the road holds its slot for half a minute); no two neighbours alike, so the ride's
// "not the same vehicle twice" redraw rarely empties a slot.
std::vector<VehicleLook> trafficMix() {
  auto car = [](const char* name, VehicleKind kind, engine::Color body) {
    return VehicleLook{.name = name, .kind = kind, .body = body};
  };
  auto taxi = [](const char* name) {
    return VehicleLook{.name = name, .kind = VehicleKind::Taxi, .body = colors::yellow, .trim = colors::tyre};
  };
  return {redCarLook(),
          yellowTaxiLook(),
          blueCarLook(),
          vanLook(),
          car("GreenCar", VehicleKind::Car, colors::teal),
          car("GreyCar", VehicleKind::Car, colors::darkMetal),
          car("WhiteHatchback", VehicleKind::Hatchback, colors::white),
          taxi("CityTaxi"),
          car("PurpleCar", VehicleKind::Car, colors::purple),
          {.name = "PostVan", .kind = VehicleKind::Van, .body = colors::orange, .trim = colors::white},
          car("NavyCar", VehicleKind::Car, colors::navy),
          car("PinkHatchback", VehicleKind::Hatchback, colors::pink),
          car("BlackCar", VehicleKind::Car, colors::plastic),
          taxi("StationTaxi"),
          car("TealHatchback", VehicleKind::Hatchback, colors::teal),
          car("SilverCar", VehicleKind::Car, colors::rim),
          taxi("AirportTaxi"),
          car("MintHatchback", VehicleKind::Hatchback, colors::mint),
          busLook(),
          car("OrangeCar", VehicleKind::Car, colors::orange),
          car("LimeHatchback", VehicleKind::Hatchback, colors::lime),
          car("CreamCar", VehicleKind::Car, colors::cream),
          car("RedHatchback", VehicleKind::Hatchback, colors::red),
          {.name = "FlowerVan", .kind = VehicleKind::Van, .body = colors::mint, .trim = colors::white},
          car("BlueCar", VehicleKind::Car, colors::blue),
          taxi("NightTaxi")};
}

engine::Object& trafficTemplate(engine::World& world, GameArt& art, const VehicleLook& look,
                                engine::Transform* parent) {
  VehicleModel m = buildVehicle(world, art.kit, look, parent);
  engine::Object& car = *m.root;
  car.setTag("trafficCar");
  car.setLayer(kTrafficLayer);
  drawBodyOnRoot(m);
  auto* box = car.addComponent<engine::BoxCollider>();
  box->setSize(m.size);
  box->setCenter(m.centre);
  auto* drive = car.addComponent<ride::trafficCar>();
  drive->speed = trafficSpeed(look.kind);
  drive->wheelTurnSpeed = 180.0f;
  for (engine::Object* w : m.wheels) drive->wheelObjs.push_back(w->ref());
  if (m.heavy) car.addComponent<ride::JustOneHeavyVechileOnScene>();

  // Close-call strips along both sides: riding past the vehicle inside one scores.
  for (float side : {-1.0f, 1.0f}) {
    auto& zone = world.createObject(side < 0 ? "CloseCallLeft" : "CloseCallRight", &car.transform());
    zone.setLayer(kCloseCallLayer);
    auto* strip = zone.addComponent<engine::BoxCollider>();
    strip->setIsTrigger(true);
    strip->setSize({1.6f, 2.5f, m.size.z + 6.0f});
    strip->setCenter({side * (m.size.x * 0.5f + 0.9f), 1.2f, m.centre.z});
    zone.addComponent<ride::CloseCall>();
  }
  return car;
}

engine::Object& coinGroupTemplate(engine::World& world, GameArt& art, const std::vector<Vec3>& layout,
                                  engine::Transform* parent) {
  CoinGroupModel g = buildCoinGroup(world, art.kit, layout, parent);
  g.root->addComponent<ride::DestroyWhenEmpty>();
  for (engine::Object* coin : g.coins) {
    coin->setTag("coin");
    coin->setLayer(kPickupLayer);
    auto* box = coin->addComponent<engine::BoxCollider>();
    box->setIsTrigger(true);
    box->setSize(Vec3(1.3f));
    coin->addComponent<ride::coinControl>();
    coin->addComponent<ride::Destroyer>();  // coins left behind go when out of view
  }
  return *g.root;
}

// Pick-ups float where the ride places them (5 m up); their catch volume reaches the road.
engine::Object& pickupTemplate(engine::Object& pickup) {
  pickup.setLayer(kPickupLayer);
  auto* box = pickup.addComponent<engine::BoxCollider>();
  box->setIsTrigger(true);
  box->setSize({2.6f, 10.0f, 2.6f});
  box->setCenter({0.0f, -3.5f, 0.0f});
  pickup.addComponent<ride::Destroyer>();
  return pickup;
}

engine::Object& sceneryTemplate(engine::World& world, GameArt& art, PropKind kind, int variant,
                                engine::Transform* parent) {
  engine::Object& prop = buildProp(world, art.kit, kind, parent, variant);
  prop.addComponent<ride::Destroyer>();
  return prop;
}

}  // namespace

RideTemplates buildRideTemplates(engine::World& world, GameArt& art) {
  RideTemplates t;
  t.root = &world.createObject("Templates");
  t.root->setActive(false);
  engine::Transform* under = &t.root->transform();

  const auto looks = bicycleLooks();
  for (std::size_t i = 0; i < looks.size(); ++i) {
    const BicycleTuning& tuning = kBicycleTunings[std::min(i, std::size(kBicycleTunings) - 1)];
    t.bicycles.push_back(bicycleTemplate(world, art, looks[i], tuning, under).ref());
  }
  for (const VehicleLook& look : trafficMix())
    t.traffic.push_back(trafficTemplate(world, art, look, under).ref());

  t.coinGroups = {coinGroupTemplate(world, art, coinLine(6), under).ref(),
                  coinGroupTemplate(world, art, coinZigzag(8), under).ref(),
                  coinGroupTemplate(world, art, coinArc(7), under).ref(),
                  coinGroupTemplate(world, art, coinSwerve(7), under).ref()};
  // The ride never draws the last entry of a placement list: the swerve above is that spare.
  t.pickups = {pickupTemplate(buildMagnet(world, art.kit, under)).ref(),
               pickupTemplate(buildNitrousCan(world, art.kit, under)).ref(),
               pickupTemplate(buildMagnet(world, art.kit, under)).ref()};
  t.scenery = {sceneryTemplate(world, art, PropKind::RoundTree, 0, under).ref(),
               sceneryTemplate(world, art, PropKind::Pine, 0, under).ref(),
               sceneryTemplate(world, art, PropKind::PoplarTree, 0, under).ref(),
               sceneryTemplate(world, art, PropKind::Rock, 1, under).ref(),
               sceneryTemplate(world, art, PropKind::Rock, 2, under).ref()};
  return t;
}

void placeStartingTraffic(engine::World& world, const RideTemplates& t, const std::vector<float>& lanes) {
  if (t.traffic.empty() || lanes.size() < 2) return;
  // The road is busy when the ride begins: the ride's own placements, 380 m out, take over 20 s
  // to reach a rider at cruise. A vehicle every 20 m up to where the rider meets the first of
  // them, yet short of where they land (two vehicles placed overlapping both go; the slowest
  // garage bicycle starts the traffic rhythm 60 m on, when the last of these has driven 60 m
  // too), turning through the lanes (never twice running in one) and through the light vehicles
  // of the mix.
  constexpr float kFirst = 40.0f, kLast = 380.0f, kStep = 20.0f;
  const std::size_t laneCount = lanes.size() - 1;  // the last entry repeats the first
  constexpr std::size_t kLaneTurn[] = {1, 3, 0, 2};
  std::size_t next = 0, placed = 0;
  for (float z = kFirst; z <= kLast; z += kStep, ++placed) {
    engine::Object* templ = nullptr;
    for (std::size_t tries = 0; tries < t.traffic.size() && !templ; ++tries, ++next) {
      engine::Object* candidate = t.traffic[next % t.traffic.size()].get();
      if (candidate && !candidate->getComponent<ride::JustOneHeavyVechileOnScene>()) templ = candidate;
    }
    if (!templ) return;
    const float lane = lanes[kLaneTurn[placed % std::size(kLaneTurn)] % laneCount];
    world.instantiate(*templ, {lane, 0.0f, z}, templ->transform().rotation());
  }
}

std::vector<float> trafficLanes() {
  // Four lanes of 3 m; the ride never draws the last entry, so it repeats the first.
  return {-4.5f, -1.5f, 1.5f, 4.5f, -4.5f};
}

}  // namespace content
